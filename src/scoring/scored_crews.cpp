/*
 * Finds a route's taking-part crew rows and groups its detail rows by starting number, so a
 * scoring run reads the detail index only once.
 */
#include "scoring/scored_crews.h"

namespace rd {

std::vector<int> flyingCrewRows(const Competition& competition, int route)
{
    const auto& crews = competition.routeCrews(route);
    std::vector<int> rows;
    for (int row = 0; row < crews.rowCount(); ++row)
        if (crews[row].PVR > 0)
            rows.push_back(row);
    return crews.sortedRows(indexes::routeCrewDefault(), rows);
}

std::optional<int> flyingCrewRow(const Competition& competition, int route, int startingNumber)
{
    const auto& crews = competition.routeCrews(route);
    // The scan runs in table order, so when two taking-part rows share one number the first is
    // returned.
    for (int row = 0; row < crews.rowCount(); ++row)
        if (crews[row].PorSt == startingNumber && crews[row].PVR > 0)
            return row;
    return std::nullopt;
}

DetailBlocks detailBlocks(const Competition& competition, int route)
{
    const auto& details = competition.routeDetails(route);
    DetailBlocks blocks;
    for (int row : details.sortedRows(indexes::routeDetailDefault()))
        blocks[details[row].PorSt].push_back(row);
    return blocks;
}

const std::vector<int>& blockOf(const DetailBlocks& blocks, qint32 startingNumber)
{
    // A static empty vector lets the returned reference outlive the call.
    static const std::vector<int> none;
    const auto found = blocks.find(startingNumber);
    return found == blocks.end() ? none : found->second;
}

} // namespace rd
