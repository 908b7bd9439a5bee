#pragma once

#include "data/table.h"

#include <QString>

namespace rd {

// A table file is an SQLite database that describes itself: a "fields" table
// with the layout and a "rows" table with the rows in their order. It is
// built under a temporary name and renamed over the old file, so a save that
// is cut short leaves the previous file intact.
bool writeTableFile(const TableBase& table, const QString& path, QString* error);

// Reads into `table` only when the whole file is sound and holds exactly the
// table's layout; otherwise leaves it untouched and explains why in *error.
bool readTableFile(const QString& path, TableBase& table, QString* error);

} // namespace rd
