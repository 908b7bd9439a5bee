/*
 * Selects and ranks the crews of a route's results and writes their shared places back into the
 * crew table as Umist.
 */
#include "scoring/route_results.h"

#include "scoring/shared_places.h"

namespace rd {

std::vector<int> routeResultRows(const Competition& competition, int route, ResultCategory category)
{
    const auto& crews = competition.routeCrews(route);
    std::vector<int> rows;
    for (int row = 0; row < crews.rowCount(); ++row)
        if (crews[row].PVR > kListedAbovePvr && inCategory(category, crews[row].Dvoji))
            rows.push_back(row);
    return crews.sortedRows(indexes::routeCrewResults(route), rows);
}

void placeRouteCrews(Competition& competition, int route, const std::vector<int>& listed)
{
    auto& crews = competition.routeCrews(route);
    // The tie test compares listed row i with row i-1, so only neighbours in the ranking order
    // share a place; equal crews that are not adjacent keep separate places.
    const std::vector<int> places = sharedPlaces(int(listed.size()), [&](int i) {
        const RouteCrewRecord& a = crews[listed[std::size_t(i - 1)]];
        const RouteCrewRecord& b = crews[listed[std::size_t(i)]];
        return a.TrbCelk == b.TrbCelk && a.PVR == b.PVR && a.STrbTP == b.STrbTP;
    });
    for (std::size_t i = 0; i < listed.size(); ++i)
        crews.setComputed(listed[i], cdsE::Umist, places[i]);
}

} // namespace rd
