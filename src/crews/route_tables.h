#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

namespace rd {

enum class CrewTransfer {
    Done,
    NoStartingList, // no crew with an airspeed has a starting number on the route yet: nothing changed
    Refused,        // after a message; nothing changed
};

// DoplnDoExN: the crews of a route into its crew table, the crew with
// starting number k into the row PorSt = k, so that plans, logger files,
// results and forms find every crew by its number. The rows follow each
// crew by its identity (alignRouteRows): a renumbered crew takes its rows
// and logger files along, a crew that left the route loses them after a
// question. Refused, naming the crews, when two crews hold one number or a
// number is above 99. A crew without a number is not on the route.
CrewTransfer DoplnDoExN(Competition& competition, int route, UserDialogs& dialogs);

// DoplnDoEx: the competition headings, the magnetic variation and the
// officials into the four route crew tables, and the headings (and
// officials) into the course and the crews when these hold more than one
// row. Clears GZmJmDoEx and saves the tables it wrote.
void DoplnDoEx(Competition& competition, UserDialogs& dialogs);

// The crews of every route, then the headings: what follows a change of the
// crews' identities (GZmJmDoEx). False when a route refused or the save
// failed (GZmJmDoEx stays set then).
bool transferCrewsToAllRoutes(Competition& competition, UserDialogs& dialogs);

} // namespace rd
