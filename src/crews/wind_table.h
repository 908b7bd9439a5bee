#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <optional>

namespace rd {

// Closing the Wind window: the wind table is saved even when unchanged; a
// changed wind goes to the crews of its groups (VitrDoJm), the headings
// into the route tables (DoplnDoEx), and the route's timetable is marked
// stale (GZmCasyN).
void closeWindWindow(Competition& competition, int route, UserDialogs& dialogs);

// A new wind row of a route, as every window and command makes it: the
// route and its time after FP. -1 when a rule cancelled the row (the Wind
// window is open).
int appendWindRow(Competition& competition, int route);

// A group's wind as the command line gives it; unset members stay.
struct WindChange {
    int direction = 0; // degrees, from
    int speed = 0;     // knots
    std::optional<double> timeToSp;
    std::optional<double> firstTakeOff;
    std::optional<double> touchAndGo;
    std::optional<int> leader; // starting number of the group's first crew
};

// The wind of one group of a route (its record made when the group has
// none), then the closing steps of the Wind window. A direction outside
// 0..360 or a negative speed is refused.
bool setGroupWind(Competition& competition, int route, int group, const WindChange& change, UserDialogs& dialogs);
bool deleteGroupWind(Competition& competition, int route, int group, UserDialogs& dialogs);

} // namespace rd
