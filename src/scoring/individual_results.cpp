/*
 * Chooses and ranks the individual results. listedResultRows filters cdsVys by the PVR threshold
 * and category. individualResultRows orders those rows by cdsVysIndex. placeIndividuals then gives
 * places to a list that is already in that order.
 */
#include "scoring/individual_results.h"

#include "scoring/shared_places.h"

namespace rd {

std::vector<int> listedResultRows(const Competition& competition, ResultCategory category)
{
    std::vector<int> rows;
    for (int row = 0; row < competition.vys.rowCount(); ++row)
        if (competition.vys[row].PVR > kListedAbovePvr && inCategory(category, competition.vys[row].Dvoji))
            rows.push_back(row);
    return rows;
}

std::vector<int> individualResultRows(const Competition& competition, ResultCategory category)
{
    return competition.vys.sortedRows(indexes::cdsVysIndex(), listedResultRows(competition, category));
}

void placeIndividuals(Competition& competition, const std::vector<int>& listed)
{
    auto& vys = competition.vys;
    // Each row i is compared with the row just before it. Equality in all three keys makes the two
    // share a place.
    const std::vector<int> places = sharedPlaces(int(listed.size()), [&](int i) {
        const ResultRecord& a = vys[listed[std::size_t(i - 1)]];
        const ResultRecord& b = vys[listed[std::size_t(i)]];
        return a.SumTrb == b.SumTrb && a.PVR == b.PVR && a.STP == b.STP;
    });
    for (std::size_t i = 0; i < listed.size(); ++i)
        vys.setComputed(listed[i], cdsVys::Umist, places[i]);
}

} // namespace rd
