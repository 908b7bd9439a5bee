#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace rd::reports {

// What a layout reads its rows through. Layouts know fields only by name, so
// they work the same over a data table, a filtered view or fixture rows.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    // An unknown field or an empty value gives an invalid QVariant.
    virtual QVariant value(int row, const QString& field) const = 0;
    // The detail rows of one master row (points of one crew); none by default.
    // The returned source is owned by this one and lives as long as it does.
    virtual const RowSource* detailRows(int row) const;
};

// Rows held in memory: what other subsystems hand over when they build a
// result list themselves, and what tests use.
class MemoryRows : public RowSource {
public:
    MemoryRows() = default;
    explicit MemoryRows(std::vector<QVariantMap> rows);

    void append(QVariantMap row);
    // Detail rows of the master row `row`; replaces any earlier ones.
    void setDetail(int row, std::vector<QVariantMap> rows);
    QVariantMap& row(int index) { return rows_[index]; }

    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;
    const RowSource* detailRows(int row) const override;

private:
    std::vector<QVariantMap> rows_;
    std::vector<std::shared_ptr<MemoryRows>> details_;
};

} // namespace rd::reports
