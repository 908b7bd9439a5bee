#include "commands/route_preparation.h"

#include "course/landing_rows.h"
#include "data/competition_store.h"

namespace rd {

bool ensureTimetables(CourseContext& context, int route)
{
    Competition& c = context.competition;
    Settings& s = c.settings;
    if (!isRoute(route))
        return false;
    if (s.GZmTr[route - 1]) {
        completeLandingRows(c, route, context.dialogs);
        if (!writeRouteCourseFiles(context, route))
            return false;
        computeRouteLegs(context, route);
        s.GZmTr[route - 1] = false;
        s.GZmCasy[route - 1] = true;
    }
    // The crews' timetables (VypCasyN, src/crews) join here when they exist.
    return saveChanges(c, context.dialogs);
}

} // namespace rd
