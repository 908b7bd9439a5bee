#pragma once

#include "data/competition.h"

#include <QString>

#include <array>
#include <vector>

namespace rd {

// The routes taken into the overall results (GcbRed .. GcbYellow).
using RouteChoice = std::array<bool, kRouteCount>;

// A competitor that takes part but has no row in a ticked route's crew table:
// its fields of that route stay 0.
struct MissingCrew {
    int route = 0;
    QString name;
};

// Who the results table is built for: the Air BP Trophy leaves the landing
// penalties out of the route totals and the crew's total.
enum class TotalsFor { Individuals, AirBpTrophy };

// VypVysl: empties cdsVys and fills it with one row per competitor that takes
// part (PVR above 0), in name order: its identity, headings, low-time mark and
// the officials, and for every ticked route the crew's sums of that route
// (its crew row found by its starting number and name, then by name, team,
// registration and airspeed, then by name alone), the route total and the
// sums over the routes. The fields of routes not ticked are 0. Returns the
// competitors found in no crew row of a ticked route.
std::vector<MissingCrew> VypVysl(Competition& competition, const RouteChoice& routes, TotalsFor totals);

// The message naming the crews missing from the route tables; empty when none is.
QString missingCrewsMessage(const std::vector<MissingCrew>& missing);

} // namespace rd
