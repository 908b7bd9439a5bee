/*
 * Presents chosen rows of a data table to a layout by field name, mapping each printed position to
 * its table row. Detail rows are optional. setDetails stores a detail table and a function that
 * gives its rows for a master table row. detailRows then builds each printed row's detail list on
 * first request and keeps it.
 */
#include "reports/tables/table_rows.h"

#include <numeric>

namespace rd::reports {

TableRows::TableRows(const TableBase& table, std::vector<int> tableRows) : table_(&table), rows_(std::move(tableRows))
{
}

std::vector<int> TableRows::allRows(const TableBase& table)
{
    std::vector<int> rows(std::size_t(table.rowCount()));
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

void TableRows::setDetails(const TableBase& detailTable, std::function<std::vector<int>(int)> rowsOf)
{
    detailTable_ = &detailTable;
    detailRowsOf_ = std::move(rowsOf);
    // Clearing drops the detail lists built with the previous table and function.
    details_.clear();
}

QVariant TableRows::value(int row, const QString& field) const
{
    // An out-of-range row or an unknown field gives an empty QVariant rather than failing.
    if (row < 0 || row >= rowCount())
        return {};
    const int index = table_->schema().indexOf(field);
    if (index < 0)
        return {};
    return table_->value(rows_[std::size_t(row)], index);
}

const RowSource* TableRows::detailRows(int row) const
{
    if (!detailTable_ || row < 0 || row >= rowCount())
        return nullptr;
    // details_ is mutable so that a const reader can cache. The returned pointer stays valid until
    // setDetails clears the cache or this object is destroyed.
    auto& cached = details_[row];
    if (!cached)
        cached = std::make_unique<TableRows>(*detailTable_, detailRowsOf_(rows_[std::size_t(row)]));
    return cached.get();
}

} // namespace rd::reports
