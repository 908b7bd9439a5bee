#pragma once

#include "data/competition.h"
#include "reports/tables/prepared_report.h"

#include <vector>

namespace rd::reports {

// Each prints the rows given, in that order, under the common heading with
// `title`, the rows sized by their number.

// frxVys_E over the crew rows of a route.
PreparedReport routeResultsReport(const Competition& competition, int route, const std::vector<int>& crewRows,
                                  const QString& title);
// frxVys over result rows: the individual results and the Air BP Trophy.
PreparedReport overallResultsReport(const Competition& competition, const std::vector<int>& resultRows,
                                    const QString& title);
// frxVysLnd over result rows, with two columns a route when the competition
// has two landings.
PreparedReport landingResultsReport(const Competition& competition, const std::vector<int>& resultRows,
                                    const QString& title);
// frxVysTeam over result rows.
PreparedReport teamResultsReport(const Competition& competition, const std::vector<int>& resultRows,
                                 const QString& title);

} // namespace rd::reports
