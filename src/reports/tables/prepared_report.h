#pragma once

#include "publishing/result_sheet.h"
#include "reports/report.h"
#include "reports/tables/table_rows.h"

#include <memory>
#include <optional>

namespace rd::reports {

// A report with the rows it reads; the rows live as long as this does.
struct PreparedReport {
    std::unique_ptr<TableRows> rows;
    // The rows of a list that no table holds (the review sheet); null otherwise.
    std::unique_ptr<RowSource> listRows;
    Report report;
    // The rows for a spreadsheet where the printed layout leaves cells blank
    // for the eye (the team results); otherwise the printed rows serve.
    std::optional<publishing::ResultSheet> spreadsheet;
};

} // namespace rd::reports
