#pragma once

#include "workflows/course_workflows.h"

namespace rd {

// The legs of a route through the evaluator when its course changed
// (GZmTrN); marks the timetable stale. False after a message, when the
// route could not be computed.
bool ensureRouteLegs(CourseContext& context, int route);

// Brings a route's crew timetables up to date before anything reads them (a
// scoring run, an evaluation run, a flight plan): the legs of the route
// through the evaluator when its course changed (GZmTrN), then the crews'
// timetables when they are stale (GZmCasyN). False after a message, when the
// route or its timetable could not be computed.
bool ensureTimetables(CourseContext& context, int route);

} // namespace rd
