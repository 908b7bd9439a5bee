#pragma once

#include "data/table.h"
#include "reports/row_source.h"

#include <functional>
#include <map>
#include <memory>

namespace rd::reports {

// The rows of a data table, in print order (already filtered and sorted), as
// a layout reads them: by field name.
class TableRows : public RowSource {
public:
    TableRows(const TableBase& table, std::vector<int> tableRows);
    static std::vector<int> allRows(const TableBase& table);

    // Detail rows of each printed row: `rowsOf` gives the detail table's rows
    // for a master table row, in print order.
    void setDetails(const TableBase& detailTable, std::function<std::vector<int>(int masterTableRow)> rowsOf);

    int rowCount() const override { return int(rows_.size()); }
    QVariant value(int row, const QString& field) const override;
    const RowSource* detailRows(int row) const override;

    int tableRow(int row) const { return rows_.at(std::size_t(row)); }
    const TableBase& table() const { return *table_; }
    const std::vector<int>& tableRows() const { return rows_; }

private:
    const TableBase* table_;
    std::vector<int> rows_;
    const TableBase* detailTable_ = nullptr;
    std::function<std::vector<int>(int)> detailRowsOf_;
    mutable std::map<int, std::unique_ptr<TableRows>> details_;
};

} // namespace rd::reports
