#pragma once

#include "reports/report.h"
#include "reports/tables/table_rows.h"

#include <memory>

namespace rd::reports {

// A report with the rows it reads; the rows live as long as this does.
struct PreparedReport {
    std::unique_ptr<TableRows> rows;
    Report report;
};

} // namespace rd::reports
