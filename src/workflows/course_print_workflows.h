#pragma once

#include "data/competition.h"
#include "reports/tables/competitor_list.h"

namespace rd {

// The printed course of a route: its rows with their printable altitudes,
// the common heading titled "Coordinates - the RED route (1)." and so on.
reports::PreparedReport coursePrint(Competition& competition, int route);

} // namespace rd
