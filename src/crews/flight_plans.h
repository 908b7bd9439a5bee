#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <vector>

namespace rd {

// The crews that stand for a group and airspeed on the zero-time plans: in
// group order, fastest first, every crew whose group or airspeed differs
// from the crew before it is marked (Vyb) and listed when it has an
// airspeed. cdsJm rows in that order.
std::vector<int> markZeroTimeRepresentatives(Competition& competition, int route, UserDialogs& dialogs);

// Every crew with an airspeed in starting order of the route.
std::vector<int> realTimeCrews(const Competition& competition, int route);

} // namespace rd
