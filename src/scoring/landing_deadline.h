#pragma once

#include "data/competition.h"

namespace rd {

// The deadline for handing in the answer sheet of one crew (the CasV of its
// LND rows): its FP time plus the time to landing, or the timetable's
// planned hand-in time when the crew has no FP time, brought into the day.
double handInDeadline(double fpTime, const RouteDetailRecord& landingRow);

// OprCasVLndE: the deadline of every crew of a route that takes part (its
// own PVR above 0), each from its own FP time.
void OprCasVLndE(Competition& competition, int route);

} // namespace rd
