#pragma once

#include "scoring/results_table.h"

#include <QString>

namespace rd {

// The crews of the ticked routes that flew (a TAS) but have no landing
// letter for a landing of the route (the second only with two landings):
// their landing would score 0 and win. One line per route, "RED: name, name";
// empty when every crew has its letters.
QString crewsWithoutLandingLetter(const Competition& competition, const RouteChoice& routes);

} // namespace rd
