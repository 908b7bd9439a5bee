#pragma once

#include "data/table.h"
#include "publishing/result_sheet.h"
#include "reports/report.h"

namespace rd::reports {

// A report's list as a table of texts: the texts of its master data band,
// left to right, each under its heading in the page header (a heading that
// spans several columns, as a route over its two landings, goes in front of
// each), every row as it prints; the heading and officials of the common
// heading.
publishing::ResultSheet tabulate(const Report& report);

// The rows of a table in the order given with every field under its own
// name, for checking a computation: integers and texts as they are, times
// and decimals with "." and their full precision, booleans as 1 or 0.
publishing::ResultSheet tabulateFields(const TableBase& table, const std::vector<int>& rows);

} // namespace rd::reports
