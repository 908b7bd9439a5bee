/*
 * Picks detail rows for the debriefing form and crew rows for the penalty report by filtering on
 * the records' own flags and sums, then returns the row indexes for the caller to read.
 */
#include "scoring/penalty_lists.h"

namespace rd {

std::vector<int> debriefingPointRows(const Competition& competition, int route, int crewRow)
{
    const auto& details = competition.routeDetails(route);
    std::vector<int> rows;
    // crewRow indexes the route's crew table, and that row's starting number PorSt selects the
    // crew's detail rows in the order detailRowsOf gives.
    for (int row : competition.detailRowsOf(route, competition.routeCrews(route)[crewRow].PorSt)) {
        const RouteDetailRecord& p = details[row];
        const bool validPoint = p.Pl && p.CisMi < kLandingPoint;
        const bool penalisedInvalid = !p.Pl && (p.TrbVyskaMin > 0 || p.TrbVyskaMax > 0 || p.TrbKr > 0);
        const bool handedIn = p.CisMi == kLandingPoint && p.CasA > 0;
        if (validPoint || penalisedInvalid || handedIn)
            rows.push_back(row);
    }
    return rows;
}

std::vector<int> penaltyReportCrewRows(const Competition& competition, int route)
{
    const auto& crews = competition.routeCrews(route);
    std::vector<int> rows;
    for (int row = 0; row < crews.rowCount(); ++row) {
        const RouteCrewRecord& crew = crews[row];
        // A crew that no longer takes part keeps the sums of an earlier run.
        if ((crew.STrbVysky > 0 || crew.STrbKrouzeni > 0) && crew.Tisk && crew.PVR > 0)
            rows.push_back(row);
    }
    // The kept rows are reordered by the route's default crew index, not left in table order.
    return crews.sortedRows(indexes::routeCrewDefault(), rows);
}

} // namespace rd
