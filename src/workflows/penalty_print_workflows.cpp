/*
 * Builds a route's debriefing forms and its penalty report, each only after the route is scored,
 * and stores the setting that puts flight maps on the forms. Crew maps arrive through two levels
 * of callables. crewFlightMaps returns a source that is asked once per print with the selected
 * starting numbers; it builds one shared scene and base map for that print. The painter it returns
 * draws one crew at a time by hiding all the others. The selection is checked and sorted before
 * scoring, so a bad starting number never triggers a scoring run.
 */
#include "workflows/penalty_print_workflows.h"

#include "data/competition_store.h"
#include "map/base_map.h"
#include "map/flight_map_painter.h"
#include "reports/tables/penalty_reports.h"
#include "scoring/penalty_lists.h"
#include "scoring/scored_crews.h"
#include "workflows/route_scoring_workflows.h"

#include <QPainter>

#include <algorithm>
#include <memory>

namespace rd {

std::vector<int> flyingStartingNumbers(const Competition& competition, int route)
{
    std::vector<int> numbers;
    // The numbers come in the order of flyingCrewRows; each row indexes routeCrews(route).
    for (int row : flyingCrewRows(competition, route))
        numbers.push_back(competition.routeCrews(route)[row].PorSt);
    return numbers;
}

CrewMapSource crewFlightMaps(const Competition& competition, int route)
{
    // The source captures the competition by reference, so it must not outlive it. The painters it
    // makes capture only the shared scene and base map.
    return [&competition, route](const std::vector<int>& startingNumbers) -> CrewMapPainter {
        // The forms keep the painter until they are printed: it holds its
        // own scene and base map.
        auto scene = std::make_shared<const map::FlightScene>(
            map::buildFlightScene(competition, route, {.startNumbers = startingNumbers}));
        std::shared_ptr<const map::BaseMap> baseMap = map::competitionBaseMap(competition.dir);
        return [scene, baseMap](QPainter& painter, const QRectF& rect, int startNumber) {
            map::MapOptions options;
            // One visibility flag per scene crew, and only the crew with the painted starting
            // number is shown. A number missing from the scene leaves every track hidden.
            options.visible.assign(scene->crews.size(), false);
            for (std::size_t k = 0; k < scene->crews.size(); ++k)
                options.visible[k] = scene->crews[k].startNumber == startNumber;
            // A margin of its own: the room reaches down to the footer line.
            const QRectF area = rect.adjusted(0, 0, 0, -4);
            const map::Viewport view = map::fitShown(*scene, area.size(), options);
            // Clipping and translation are undone before the frame is drawn, so the border is
            // drawn in form coordinates and is never clipped away.
            painter.save();
            painter.setClipRect(area);
            painter.translate(area.topLeft());
            map::paintComposedMap(painter, *scene, baseMap.get(), view, options);
            painter.restore();
            painter.drawRect(area);
        };
    };
}

bool printsFlightMaps(const Competition& competition, std::optional<bool> printMap)
{
    // nullopt falls back to the stored GMapaBL setting; true or false overrides it for this print
    // only.
    return printMap.value_or(competition.settings.GMapaBL);
}

bool setFlightMapsOnForms(Competition& competition, bool on, UserDialogs& dialogs)
{
    const bool before = competition.settings.GMapaBL;
    const SettingEdit edit =
        setSetting(competition.settings, QStringLiteral("GMapaBL"), on ? QStringLiteral("1") : QStringLiteral("0"));
    if (!edit.refusal.isEmpty()) {
        dialogs.error(edit.refusal);
        return false;
    }
    // When saving fails, the in-memory flag is put back, so memory and file agree on the old
    // value.
    if (saveSettings(competition, dialogs))
        return true;
    competition.settings.GMapaBL = before; // as the file still says
    return false;
}

std::optional<reports::PreparedReport> debriefingForms(CourseContext& context, int route,
                                                       std::vector<int> startingNumbers, Progress& progress,
                                                       std::optional<bool> printMap, const CrewMapSource& crewMaps)
{
    Competition& c = context.competition;
    if (startingNumbers.empty()) {
        context.dialogs.error(kSelectCompetitors);
        return std::nullopt;
    }
    // The list's order, not the order of clicking.
    std::sort(startingNumbers.begin(), startingNumbers.end());
    startingNumbers.erase(std::unique(startingNumbers.begin(), startingNumbers.end()), startingNumbers.end());
    // Every number is checked before scoring, so one unknown number refuses the whole print.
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
    // Rows are looked up again after scoring; the check above already refused any number without a
    // row.
    for (int number : startingNumbers)
        crewRows.push_back(*flyingCrewRow(c, route, number));
    return reports::debriefingFormsReport(
        c, route, crewRows, [&c, route](int crewRow) { return debriefingPointRows(c, route, crewRow); },
        printsFlightMaps(c, printMap) && crewMaps ? crewMaps(startingNumbers) : CrewMapPainter());
}

std::optional<reports::PreparedReport> penaltyReport(CourseContext& context, int route, Progress& progress)
{
    Competition& c = context.competition;
    // A route without detail rows is refused before scoring; an empty crew list after scoring gets
    // the same message.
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
