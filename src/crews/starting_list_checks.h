#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

namespace rd {

// What a starting list cannot be computed from, said in a message: no crew
// with an airspeed, and for the automatic list an interval of 0 (crews
// could never be moved apart), crews without a registration (they are not
// one shared aircraft) or two crews of one name and registration.
bool startingListAllowed(const Competition& competition, int route, bool automatic, UserDialogs& dialogs);

// False after a message when the last take-off `latest` is at or after midnight.
bool takeOffsWithinTheDay(const Competition& competition, int route, double latest, const QString& crew,
                          UserDialogs& dialogs);

} // namespace rd
