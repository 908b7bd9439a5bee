#pragma once

#include "common/progress.h"
#include "data/competition.h"
#include "scoring/result_category.h"

#include <vector>

namespace rd {

// The number of crews whose totals make a team's result (GPocetPosDoDr).
constexpr int kSmallestTeam = 2;
constexpr int kLargestTeam = 3;

// VypTeam: the team results on cdsVys as VypVysl left it, over the crews
// that take part (PVR above 0) of the category. Within each team (AK) the
// crews in the order SumTrb, PVR, STP (all ascending) are numbered 1, 2 ...
// (Pocet); only the best `teamSize` count, and a team with fewer crews is
// left out; a crew with a blank team belongs to none. Removes the rows that
// do not count; on the others SumTrbTeam is the team's total, TiskSumTrbDr
// marks its last counted crew, and the first crew's Umist is the team's
// place: by total, then by team name, never shared. Returns the rows in
// print order (SumTrbTeam, AK, Pocet).
std::vector<int> VypTeam(Competition& competition, ResultCategory category, int teamSize, Progress& progress);

} // namespace rd
