#include "scoring/validity_marks.h"

#include "data/competition_store.h"

#include <map>

namespace rd {

void DosadPl(Competition& competition, int route, UserDialogs& dialogs)
{
    const std::vector<int> course = competition.courseRowsOf(route);
    auto& details = competition.routeDetails(route);
    std::map<qint32, std::vector<int>> rowsOfCrew;
    for (int row : details.sortedRows(indexes::routeDetailDefault()))
        rowsOfCrew[details[row].PorSt].push_back(row);
    for (const auto& [porSt, rows] : rowsOfCrew) {
        for (std::size_t k = 0; k < rows.size() && k < course.size(); ++k) {
            details.set(rows[k], cdsED::MerenyCP, competition.trat[course[k]].MerenyCP);
            details.set(rows[k], cdsED::Pl, competition.trat[course[k]].Pl);
        }
    }
    competition.settings.GZmTrPl[route - 1] = false;
    saveTable(competition, routeDetailTableId(route), dialogs);
}

} // namespace rd
