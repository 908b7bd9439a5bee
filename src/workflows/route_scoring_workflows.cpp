#include "workflows/route_scoring_workflows.h"

#include "data/bulk_edit.h"
#include "data/routes.h"
#include "scoring/landing_deadline.h"
#include "scoring/point_penalties.h"
#include "workflows/route_preparation_workflows.h"

namespace rd {

bool scoreRoute(CourseContext& context, int route, SumsFor caller, Progress& progress, bool* flown)
{
    if (!isRoute(route) || !ensureTimetables(context, route))
        return false;
    Competition& c = context.competition;
    if (c.isStale(Stale::Evaluation, route))
        context.dialogs.warning(QStringLiteral("Points of the %1 route changed after its loggers were read: the "
                                               "passage times may no longer be right. Read the loggers again "
                                               "(GAC Files Download).")
                                    .arg(routeWord(route)));
    BulkEdit bulk(c, context.dialogs);
    OprCasVLndE(c, route);
    TrbZaCasyVysKrE(c, route, context.dialogs, progress);
    if (progress.cancelled())
        return false;
    const bool wasFlown = VypTrbZaE(c, route, caller, context.dialogs, progress);
    if (progress.cancelled())
        return false; // not committed: the scores stay as they were
    if (flown)
        *flown = wasFlown;
    // A failed save has been told; the scores stay in memory for the next save.
    bulk.commit();
    return true;
}

} // namespace rd
