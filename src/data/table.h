#pragma once

#include "data/field.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace rd {

// What generic code (table files, grids, development views) sees of a table.
class TableBase {
public:
    virtual ~TableBase() = default;
    virtual const TableSchema& schema() const = 0;
    virtual int rowCount() const = 0;
    virtual void* rowData(int row) = 0;
    virtual void resizeRows(int count) = 0;
    virtual void insertDefaultRow(int at) = 0;
    virtual void removeRow(int row) = 0;
    virtual std::unique_ptr<TableBase> makeEmptyCopy() const = 0;
    // Swaps the rows with another table of the same record type.
    virtual void swapRows(TableBase& other) = 0;

    const void* rowData(int row) const { return const_cast<TableBase*>(this)->rowData(row); }
    QVariant value(int row, int field) const { return schema().fields[std::size_t(field)].get(rowData(row)); }
    QVariant value(int row, const QString& field) const { return schema().field(field).get(rowData(row)); }

    // Row numbers in the order of an index; stable, so rows equal on the
    // whole key keep the table's natural order.
    std::vector<int> sortedRows(const IndexDef& index) const;
    std::vector<int> sortedRows(const IndexDef& index, const std::vector<int>& rows) const;
};

template <class Record>
class Table final : public TableBase {
public:
    explicit Table(const TableSchema& schema) : m_schema(&schema) {}

    const TableSchema& schema() const override { return *m_schema; }
    int rowCount() const override { return int(rows.size()); }
    void* rowData(int row) override { return &rows.at(std::size_t(row)); }
    void resizeRows(int count) override { rows.resize(std::size_t(count)); }
    void insertDefaultRow(int at) override { rows.insert(rows.begin() + at, Record{}); }
    void removeRow(int row) override { rows.erase(rows.begin() + row); }
    std::unique_ptr<TableBase> makeEmptyCopy() const override { return std::make_unique<Table>(*m_schema); }
    void swapRows(TableBase& other) override { rows.swap(dynamic_cast<Table&>(other).rows); }

    Record& operator[](int row) { return rows.at(std::size_t(row)); }
    const Record& operator[](int row) const { return rows.at(std::size_t(row)); }

    std::vector<Record> rows;

private:
    const TableSchema* m_schema;
};

} // namespace rd
