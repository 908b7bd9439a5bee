#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QString>

#include <vector>

namespace rd {

// A crew whose starting number on a route changed; to 0 when it left the
// route.
struct NumberMove {
    int from = 0;
    int to = 0;
    QString crewName;
};

struct RouteAlignment {
    bool refused = false; // after a message; nothing changed
    std::vector<NumberMove> moves;
};

// Gives every crew without an identity (a competition of an older version,
// a row made whole by a file) a new one, and a second holder of one
// identity another; existing identities never change.
void ensureCrewIds(Competition& competition);

// Brings the route's crew table and detail table in line with the crews'
// starting numbers, crew by crew by identity: a renumbered crew's rows move
// with it, with its passage times, findings and judges' entries; a crew new
// on the route gets an empty row (its points come with the timetable); the
// rows of a crew that left the route (deleted, withdrawn, a reserve) are
// emptied after asking when they hold stored results. No other crew's rows
// change. Name, team, type, registration, airspeed, group, wind and
// low-time mark are copied into the rows. The caller has refused duplicate
// numbers and numbers above 99.
RouteAlignment alignRouteRows(Competition& competition, int route, UserDialogs& dialogs);

} // namespace rd
