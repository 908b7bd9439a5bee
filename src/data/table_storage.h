#pragma once

// Raw access to the rows of a table, for the data layer's own loading and
// templates only: code outside src/data edits through the edit interface.
#include "data/table.h"

namespace rd {

class TableStorage {
public:
    static void* row(TableBase& table, int row) { return table.mutableRow(row); }
    static void resize(TableBase& table, int count)
    {
        table.resizeRows(count);
        ++table.m_revision;
    }
    static std::unique_ptr<TableBase> emptyCopy(const TableBase& table) { return table.makeEmptyCopy(); }
    static void takeRows(TableBase& table, TableBase& loaded)
    {
        table.swapRows(loaded);
        ++table.m_revision;
    }
};

} // namespace rd
