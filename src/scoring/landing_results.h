#pragma once

#include "data/competition.h"
#include "scoring/result_category.h"

#include <vector>

namespace rd {

// ZrusWorstLnd: for each row, four passes each setting the largest remaining
// route landing value (E1LndPom..E4LndPom; the lowest route among equals) to
// 0 and storing the sum left in SLndPruchod1..4: the sums without the 1, 2,
// 3 and 4 worst route landings.
void ZrusWorstLnd(Competition& competition, const std::vector<int>& rows);

// The landing results: the listed rows reduced by ZrusWorstLnd, in the order
// of cdsVysIndexLndWorst (lower SLnd, higher PVR, then the lower sums without
// the worst landings), with their places: a row ties with the one before it
// when their SLnd and the sums of their four reduced values are equal and
// its PVR is not lower; a run of tying rows shares its first row's place.
std::vector<int> rankLandings(Competition& competition, ResultCategory category);

} // namespace rd
