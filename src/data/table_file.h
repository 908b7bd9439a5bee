#pragma once

#include "data/table.h"

#include <QString>

namespace rd {

// A table file is an SQLite database that describes itself: a "meta" table
// (format, table name, row count), a "fields" table with the layout and a
// "rows" table with the rows in their order.

// Builds the file of `table` at `path`, a new empty file (the store renames
// it over the table file as part of a save).
bool writeTableDatabase(const TableBase& table, const QString& path, QString* error);

// Reads into `table` only when the whole file is sound: complete (not cut
// short), of exactly the table's layout, with as many rows as it declares
// and every value inside its field's type and range. Otherwise `table` is
// left untouched and *error names the file and what is wrong with it.
bool readTableFile(const QString& path, TableBase& table, QString* error);

} // namespace rd
