#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

namespace rd {

// DoplnLND: replaces the landing rows of a route (place type 8) by two new
// ones after its FP, one for each take-off row, 2 degrees north and east of it.
void completeLandingRows(Competition& competition, int route, UserDialogs& dialogs);

} // namespace rd
