#pragma once

#include "data/competition.h"
#include "scoring/result_category.h"

#include <vector>

namespace rd {

// The rows of cdsVys that the individual and landing results consider:
// airspeed above 10 and of the category, in the table's order.
std::vector<int> listedResultRows(const Competition& competition, ResultCategory category);

// The rows of cdsVys listed in the individual results and the Air BP
// Trophy: airspeed above 10, of the category, in the order of cdsVysIndex
// (lower SumTrb, higher PVR, lower STP; equal crews in the table's order).
std::vector<int> individualResultRows(const Competition& competition, ResultCategory category);

// NastavStejnePoradiIndividual: Umist of the listed rows, crews equal in
// SumTrb, PVR and STP sharing a place.
void placeIndividuals(Competition& competition, const std::vector<int>& listed);

} // namespace rd
