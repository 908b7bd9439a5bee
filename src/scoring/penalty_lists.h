#pragma once

#include "data/competition.h"

#include <vector>

namespace rd {

// The points a crew's debriefing form lists, in the detail order: the valid
// points but the landing row, the invalid points that still carry circling
// or altitude penalties, and the landing row once a hand-in time is entered.
std::vector<int> debriefingPointRows(const Competition& competition, int route, int crewRow);

// The crews of the penalty report, in starting-number order: those taking
// part with circling or altitude penalties whose row is printed (Tisk).
std::vector<int> penaltyReportCrewRows(const Competition& competition, int route);

} // namespace rd
