#include "scoring/validity_marks.h"

#include "data/competition_store.h"
#include "scoring/scored_crews.h"

#include <set>

namespace rd {

void DosadPl(Competition& competition, int route, UserDialogs& dialogs)
{
    const std::vector<int> course = competition.courseRowsOf(route);
    auto& details = competition.routeDetails(route);
    const DetailBlocks blocks = detailBlocks(competition, route);
    // One block per competitor, found by its starting number on the route;
    // detail rows of no competitor, and rows beyond the course, are left alone.
    std::set<qint32> startingNumbers;
    for (const CrewRecord& crew : competition.jm.rows())
        startingNumbers.insert(crew.PorStN[route - 1]);
    for (qint32 number : startingNumbers) {
        const std::vector<int>& rows = blockOf(blocks, number);
        for (std::size_t k = 0; k < rows.size() && k < course.size(); ++k) {
            details.set(rows[k], cdsED::MerenyCP, competition.trat[course[k]].MerenyCP);
            details.set(rows[k], cdsED::Pl, competition.trat[course[k]].Pl);
        }
    }
    competition.settings.GZmTrPl[route - 1] = false;
    saveTable(competition, routeDetailTableId(route), dialogs);
}

} // namespace rd
