#pragma once

#include "data/competition.h"
#include "reports/layouts/layouts.h"
#include "reports/tables/competitor_list.h"

#include <functional>
#include <vector>

namespace rd::reports {

// The debriefing forms of a route: one page per crew row of `crewRows` (in
// that order), the crew's point rows `pointRows(crewRow)` under it, its
// sums after them; titled "Debriefing form:  1st route  (RED)". With a crew
// painter each form holds the crew's picture in the room left on its page.
PreparedReport debriefingFormsReport(const Competition& competition, int route, const std::vector<int>& crewRows,
                                     std::function<std::vector<int>(int crewRow)> pointRows,
                                     layouts::CrewPainter crewPicture = {});

// The penalty report: the crew rows given, titled "Mistakes:  1st route  (RED)".
PreparedReport penaltyReportOf(const Competition& competition, int route, const std::vector<int>& crewRows);

} // namespace rd::reports
