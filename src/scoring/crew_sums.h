#pragma once

#include "common/progress.h"
#include "common/user_dialogs.h"
#include "data/competition.h"

namespace rd {

// Who asks for the sums: the debriefing forms keep them even when the
// route looks as if nobody flew it (GVolaniZDebriefing).
enum class SumsFor { Results, DebriefingForms };

// VypTrbZaE: each crew's penalties of all kinds summed into its crew row of
// the route, with the per-flight and per-landing caps, for every crew that
// takes part. When no crew shows a sign of having flown, the route counts
// as not flown and the sums are 0 (the altitude halves and the two landing
// sums keep their values). Saves the crew table. Returns whether the route
// counts as flown.
bool VypTrbZaE(Competition& competition, int route, SumsFor caller, UserDialogs& dialogs, Progress& progress);

} // namespace rd
