#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

namespace rd {

// VitrDoJm: the wind of each group of a route into the crews of that group
// (direction, speed, time to SP, time for the touch-and-go, and the route's
// time to landing); crews whose group has no wind record keep their values.
// Clears the route's wind change flag and saves the competitors.
void VitrDoJm(Competition& competition, int route, UserDialogs& dialogs);

} // namespace rd
