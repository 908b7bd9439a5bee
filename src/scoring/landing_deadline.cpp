/*
 * Computes answer-sheet hand-in deadlines. For each participating crew it walks the crew's detail
 * block in order, remembers the FP actual time, and writes handInDeadline into the CasV of every
 * landing row.
 */
#include "scoring/landing_deadline.h"

#include "scoring/scored_crews.h"
#include "scoring/time_penalties.h"

namespace rd {

double handInDeadline(double fpTime, const RouteDetailRecord& landingRow)
{
    const double fp = withinTheDay(fpTime);
    // An FP time of one second or less counts as none and selects the planned CasLndV.
    return aboveOneSecond(fp) ? withinTheDay(landingRow.CasDoLnd + fp) : withinTheDay(landingRow.CasLndV);
}

void OprCasVLndE(Competition& competition, int route)
{
    const auto& crews = competition.routeCrews(route);
    auto& details = competition.routeDetails(route);
    const DetailBlocks blocks = detailBlocks(competition, route);
    for (int crew : flyingCrewRows(competition, route)) {
        // Each crew's own FP time: a crew without an FP row must not take the previous crew's.
        double fpTime = 0;
        // An FP row takes effect only for the landing rows after it in the block. A landing row
        // before it still sees 0.
        for (int row : blockOf(blocks, crews[crew].PorSt)) {
            const RouteDetailRecord& point = details[row];
            if (point.CisMi == kFinishPoint)
                fpTime = point.CasA;
            if (point.CisMi == kLandingPoint)
                details.setComputed(row, cdsED::CasV, handInDeadline(fpTime, point));
        }
    }
}

} // namespace rd
