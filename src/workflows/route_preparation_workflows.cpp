#include "workflows/route_preparation_workflows.h"

#include "course/landing_rows.h"
#include "crews/timetable.h"
#include "crews/wind_propagation.h"
#include "data/competition_store.h"

namespace rd {

bool ensureRouteLegs(CourseContext& context, int route)
{
    Competition& c = context.competition;
    if (!isRoute(route))
        return false;
    if (!c.isStale(Stale::Course, route))
        return true;
    completeLandingRows(c, route, context.dialogs);
    if (!writeRouteCourseFiles(context, route))
        return false;
    const bool stored = computeRouteLegs(context, route);
    // GZmTrN stays set: the timetable is made anew for the changed course, and clears it.
    c.markStale(Stale::Timetable, route);
    return stored;
}

bool ensureTimetables(CourseContext& context, int route)
{
    Competition& c = context.competition;
    if (!ensureRouteLegs(context, route))
        return false;
    // A crew added or given another group since the wind was entered flies
    // in its group's wind too.
    if (c.isStale(Stale::Wind, route))
        VitrDoJm(c, route, context.dialogs);
    if (c.isStale(Stale::Timetable, route)) {
        NoProgress progress;
        if (!VypCasyN(c, route, context.dialogs, progress).computed)
            return false;
    }
    return saveChanges(c, context.dialogs);
}

} // namespace rd
