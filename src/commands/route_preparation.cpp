#include "commands/route_preparation.h"

#include "course/landing_rows.h"
#include "crews/timetable.h"
#include "crews/wind_propagation.h"
#include "data/competition_store.h"

namespace rd {

bool ensureRouteLegs(CourseContext& context, int route)
{
    Competition& c = context.competition;
    Settings& s = c.settings;
    if (!isRoute(route))
        return false;
    if (!s.GZmTr[route - 1])
        return true;
    completeLandingRows(c, route, context.dialogs);
    if (!writeRouteCourseFiles(context, route))
        return false;
    const bool stored = computeRouteLegs(context, route);
    // GZmTrN stays set: the timetable is made anew for the changed course, and clears it.
    s.GZmCasy[route - 1] = true;
    return stored;
}

bool ensureTimetables(CourseContext& context, int route)
{
    Competition& c = context.competition;
    if (!ensureRouteLegs(context, route))
        return false;
    // A crew added or given another group since the wind was entered flies
    // in its group's wind too.
    if (c.settings.GZmVitr[route - 1])
        VitrDoJm(c, route, context.dialogs);
    if (c.settings.GZmCasy[route - 1]) {
        NoProgress progress;
        if (!VypCasyN(c, route, context.dialogs, progress).computed)
            return false;
    }
    return saveChanges(c, context.dialogs);
}

} // namespace rd
