#include "scoring/validity_marks.h"

#include "data/competition_store.h"
#include "scoring/scored_crews.h"

namespace rd {

void DosadPl(Competition& competition, int route, UserDialogs& dialogs)
{
    const std::vector<int> course = competition.courseRowsOf(route);
    auto& details = competition.routeDetails(route);
    const DetailBlocks blocks = detailBlocks(competition, route);
    // One block per competitor, in starting-number order; blocks beyond the
    // competitors, and rows beyond the course, are left alone.
    std::size_t competitors = std::size_t(competition.jm.rowCount());
    for (const auto& [number, rows] : blocks) {
        if (competitors-- == 0)
            break;
        for (std::size_t k = 0; k < rows.size() && k < course.size(); ++k) {
            details.setComputed(rows[k], cdsED::MerenyCP, competition.trat[course[k]].MerenyCP);
            details.setComputed(rows[k], cdsED::Pl, competition.trat[course[k]].Pl);
        }
    }
    competition.clearStale(Stale::CourseMarks, route);
    saveTable(competition, routeDetailTableId(route), dialogs);
}

} // namespace rd
