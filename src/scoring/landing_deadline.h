#pragma once

#include "data/competition.h"

namespace rd {

// OprCasVLndE: the deadline for handing in the answer sheet, the CasV of the
// LND rows, for every crew of a route that takes part (its own PVR above 0):
// its FP time plus the time to landing, or the timetable's planned hand-in
// time when the crew has no FP time. A deadline past midnight is brought
// back into the day, as the clock times are.
void OprCasVLndE(Competition& competition, int route);

} // namespace rd
