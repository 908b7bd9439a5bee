#pragma once

#include "data/competition.h"
#include "reports/tables/prepared_report.h"

#include <array>
#include <vector>

namespace rd::reports {

// Each prints the rows given, in that order, under the common heading with
// `title`, the rows sized by their number.

// frxVys_E over the crew rows of a route.
PreparedReport routeResultsReport(const Competition& competition, int route, const std::vector<int>& crewRows,
                                  const QString& title);
// The routes taken into the overall results; the fields of the others print empty.
using TickedRoutes = std::array<bool, kRouteCount>;

// frxVys over result rows: the individual results and the Air BP Trophy.
PreparedReport overallResultsReport(const Competition& competition, const std::vector<int>& resultRows,
                                    const QString& title, const TickedRoutes& ticked);
// frxVysLnd over result rows, with two columns a route when the competition
// has two landings.
PreparedReport landingResultsReport(const Competition& competition, const std::vector<int>& resultRows,
                                    const QString& title, const TickedRoutes& ticked);
// frxVysTeam over result rows.
PreparedReport teamResultsReport(const Competition& competition, const std::vector<int>& resultRows,
                                 const QString& title);

} // namespace rd::reports
