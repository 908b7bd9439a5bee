#pragma once

#include "data/competition.h"
#include "scoring/result_category.h"

#include <vector>

namespace rd {

// The crews listed in a route's results: airspeed above 10, of the
// category, in the order of cdsEIndexVys (lower TrbCelk first, then the
// higher PVR, then the lower STrbTP; equal crews in the table's order).
std::vector<int> routeResultRows(const Competition& competition, int route, ResultCategory category);

// NastavStejnePoradiE: Umist of the listed crews, their position in the
// list, crews equal in TrbCelk, PVR and STrbTP sharing a place (1, 2, 2, 4).
// Crews not listed keep the place they had.
void placeRouteCrews(Competition& competition, int route, const std::vector<int>& listed);

} // namespace rd
