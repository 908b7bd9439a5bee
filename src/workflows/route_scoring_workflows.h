#pragma once

#include "common/progress.h"
#include "scoring/crew_sums.h"
#include "workflows/course_workflows.h"

namespace rd {

// Scores every crew of a route in the fixed order that every result, report
// and debriefing form runs first: the legs and timetables brought up to
// date, OprCasVLndE, TrbZaCasyVysKrE (with DosadPl), VypTrbZaE; the changed
// tables saved together with 7GR.dat. False after a message when the route
// could not be brought up to date (nothing is scored then). `flown`, when
// given, tells whether the route counts as flown.
bool scoreRoute(CourseContext& context, int route, SumsFor caller, Progress& progress, bool* flown = nullptr);

} // namespace rd
