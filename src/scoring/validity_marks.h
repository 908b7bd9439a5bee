#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

namespace rd {

// DosadPl: the time-check and validity marks of a route's points into every
// crew's detail rows (a crew has one detail row per course row, in the same
// order). Clears the route's marks change flag and saves the detail table.
void DosadPl(Competition& competition, int route, UserDialogs& dialogs);

} // namespace rd
