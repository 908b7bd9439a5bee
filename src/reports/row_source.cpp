/*
 * Gives RowSource its default of no detail rows and implements MemoryRows. MemoryRows keeps its
 * rows as a vector of maps, plus a parallel vector of shared detail sources indexed by master row.
 */
#include "reports/row_source.h"

namespace rd::reports {

const RowSource* RowSource::detailRows(int) const
{
    return nullptr;
}

MemoryRows::MemoryRows(std::vector<QVariantMap> rows) : rows_(std::move(rows)) {}

void MemoryRows::append(QVariantMap row)
{
    rows_.push_back(std::move(row));
}

void MemoryRows::setDetail(int row, std::vector<QVariantMap> rows)
{
    if (row < 0)
        return;
    // details_ grows only as far as the highest row given. Rows skipped over hold null pointers,
    // which detailRows returns as no details.
    if (details_.size() <= size_t(row))
        details_.resize(row + 1);
    details_[row] = std::make_shared<MemoryRows>(std::move(rows));
}

int MemoryRows::rowCount() const
{
    return int(rows_.size());
}

QVariant MemoryRows::value(int row, const QString& field) const
{
    // Out-of-range rows give an invalid QVariant, as does an unknown field through
    // QVariantMap::value.
    if (row < 0 || row >= rowCount())
        return {};
    return rows_[row].value(field);
}

const RowSource* MemoryRows::detailRows(int row) const
{
    // A row beyond details_ has no details, the same as a row whose entry was never set.
    if (row < 0 || size_t(row) >= details_.size())
        return nullptr;
    return details_[row].get();
}

} // namespace rd::reports
