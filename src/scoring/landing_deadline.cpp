#include "scoring/landing_deadline.h"

#include "common/day_time.h"

#include <cmath>

namespace rd {

namespace {

double withinTheDay(double dayFraction)
{
    const double wrapped = std::fmod(dayFraction, 1.0);
    return wrapped < 0 ? wrapped + 1.0 : wrapped;
}

} // namespace

void OprCasVLndE(Competition& competition, int route)
{
    const auto& crews = competition.routeCrews(route);
    auto& details = competition.routeDetails(route);
    for (int crew = 0; crew < crews.rowCount(); ++crew) {
        if (crews[crew].PVR <= 0)
            continue;
        // Each crew's own FP time: a crew without an FP row must not take the previous crew's.
        double fpTime = 0;
        for (int row : competition.detailRowsOf(route, crews[crew].PorSt)) {
            const RouteDetailRecord& point = details[row];
            if (point.CisMi == kFinishPoint)
                fpTime = withinTheDay(point.CasA);
            if (point.CisMi == kLandingPoint) {
                const double deadline = isEmptyTime(fpTime) ? point.CasLndV : withinTheDay(point.CasDoLnd + fpTime);
                details.set(row, cdsED::CasV, deadline);
            }
        }
    }
}

} // namespace rd
