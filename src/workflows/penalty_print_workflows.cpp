#include "workflows/penalty_print_workflows.h"

#include "reports/tables/penalty_reports.h"
#include "scoring/penalty_lists.h"
#include "scoring/scored_crews.h"
#include "workflows/route_scoring_workflows.h"

#include <algorithm>

namespace rd {

std::vector<int> flyingStartingNumbers(const Competition& competition, int route)
{
    std::vector<int> numbers;
    for (int row : flyingCrewRows(competition, route))
        numbers.push_back(competition.routeCrews(route)[row].PorSt);
    return numbers;
}

std::optional<reports::PreparedReport> debriefingForms(CourseContext& context, int route,
                                                       std::vector<int> startingNumbers, Progress& progress)
{
    Competition& c = context.competition;
    if (startingNumbers.empty()) {
        context.dialogs.error(kSelectCompetitors);
        return std::nullopt;
    }
    // The list's order, not the order of clicking.
    std::sort(startingNumbers.begin(), startingNumbers.end());
    startingNumbers.erase(std::unique(startingNumbers.begin(), startingNumbers.end()), startingNumbers.end());
    for (int number : startingNumbers) {
        if (!flyingCrewRow(c, route, number)) {
            context.dialogs.error(QStringLiteral("No crew with start number %1 takes part in the %2 route.")
                                      .arg(number)
                                      .arg(routeWord(route)));
            return std::nullopt;
        }
    }
    if (!scoreRoute(context, route, SumsFor::DebriefingForms, progress))
        return std::nullopt;
    std::vector<int> crewRows;
    for (int number : startingNumbers)
        crewRows.push_back(*flyingCrewRow(c, route, number));
    return reports::debriefingFormsReport(c, route, crewRows,
                                          [&c, route](int crewRow) { return debriefingPointRows(c, route, crewRow); });
}

std::optional<reports::PreparedReport> penaltyReport(CourseContext& context, int route, Progress& progress)
{
    Competition& c = context.competition;
    if (c.routeDetails(route).rowCount() == 0) {
        context.dialogs.error(kNoDataForPrint);
        return std::nullopt;
    }
    if (!scoreRoute(context, route, SumsFor::Results, progress))
        return std::nullopt;
    const std::vector<int> crews = penaltyReportCrewRows(c, route);
    if (crews.empty()) {
        context.dialogs.error(kNoDataForPrint);
        return std::nullopt;
    }
    return reports::penaltyReportOf(c, route, crews);
}

} // namespace rd
