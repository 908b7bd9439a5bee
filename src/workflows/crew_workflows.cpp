/*
 * Runs the crew commands of a route: starting lists, competitor lists, timetables and flight
 * plans. Timetables and flight plans first pass routeReadyForCrews, which records the route check
 * in CourseState::GZkTr, and ensureRouteLegs before VypCasyN runs, so a timetable is computed only
 * over a checked course with its legs. The printed lists and PDFs first copy or number fields in
 * the Competition and then hand it to the reports layer.
 */
#include "workflows/crew_workflows.h"
#include "workflows/route_preparation_workflows.h"

#include "course/route_check.h"
#include "crews/competitors.h"
#include "crews/flight_plans.h"
#include "crews/route_tables.h"
#include "crews/starting_list_print.h"
#include "crews/wind_propagation.h"
#include "data/routes.h"

namespace rd {

bool routeReadyForCrews(CourseContext& context, int route)
{
    // An empty course gets an error without running the check, and GZkTr is left as it was.
    if (context.competition.courseRowsOf(route).empty()) {
        context.dialogs.error(QStringLiteral("The %1 route has no course yet.").arg(routeWord(route)));
        return false;
    }
    context.state.GZkTr = checkRoute(context.competition, route, context.dialogs);
    return context.state.GZkTr;
}

bool computeAutomaticStartingList(CourseContext& context, int route, const GroupCorrectionDialog& correctGroups)
{
    // Lists are often published before the course is entered; a course that
    // is there must pass its check, since its length spaces the crews.
    const bool withCourse = !context.competition.courseRowsOf(route).empty();
    // The check runs only when a course exists; without one, the list is still calculated.
    if (withCourse && !routeReadyForCrews(context, route))
        return false;
    if (!calculateAutomaticStartingList(context.competition, route, context.dialogs, correctGroups))
        return false;
    // The notice comes only after a successful calculation, so a refused one shows just its own
    // messages.
    if (!withCourse)
        context.dialogs.information(
            QStringLiteral("The %1 route has no course yet: the list was calculated with a route length of 0, so "
                           "overtaking and shared aircraft were not checked against a route. Calculate it again "
                           "once the course is entered.")
                .arg(routeWord(route)));
    return true;
}

bool computeManualStartingList(CourseContext& context, int route)
{
    return calculateManualStartingList(context.competition, route, context.dialogs);
}

reports::PreparedReport printedStartingList(Competition& competition, int route)
{
    // The print and the PDF both copy the starting list fields first, so they show the same data.
    copyStartingListFields(competition, route);
    return reports::startingList(competition, route, startingListCourseNote(competition, route));
}

QString startingListPdf(Competition& competition, int route, const QString& pdfPath)
{
    copyStartingListFields(competition, route);
    return reports::startingListPdf(competition, route, startingListCourseNote(competition, route), pdfPath);
}

namespace {

void numberCompetitorList(Competition& competition, UserDialogs& dialogs, reports::CompetitorOrder order,
                          bool unfiltered)
{
    // Only the filtered list moves crews into every route, and only when the route crews are
    // stale; the unfiltered list is numbered as it stands.
    if (!unfiltered && competition.isStale(Stale::RouteCrews))
        transferCrewsToAllRoutes(competition, dialogs);
    numberCrewsForPrint(competition, reports::competitorListRows(competition, order, unfiltered));
}

} // namespace

reports::PreparedReport printedCompetitorList(Competition& competition, UserDialogs& dialogs,
                                              reports::CompetitorOrder order, bool unfiltered)
{
    numberCompetitorList(competition, dialogs, order, unfiltered);
    return reports::competitorList(competition, order, unfiltered);
}

QString competitorListPdf(Competition& competition, UserDialogs& dialogs, reports::CompetitorOrder order,
                          const QString& pdfPath)
{
    // The PDF is always built from the filtered list.
    numberCompetitorList(competition, dialogs, order, false);
    return reports::competitorListPdf(competition, order, pdfPath);
}

TimetableOutcome computeTimetable(CourseContext& context, int route, Progress& progress)
{
    // A failed check or missing legs give a default outcome without computing anything.
    if (!routeReadyForCrews(context, route) || !ensureRouteLegs(context, route))
        return {};
    return VypCasyN(context.competition, route, context.dialogs, progress);
}

QString timetableSummary(const Competition& c, int route, const TimetableOutcome& outcome)
{
    int planned = 0;
    // A crew counts when PVR is positive and it has a start number on this route. Example: three
    // crews with PVR 1 and start numbers 4, 0 and 7 give 2.
    for (const CrewRecord& crew : c.jm.rows())
        planned += crew.PVR > 0 && crew.PorStN[route - 1] > 0 ? 1 : 0;
    QString text =
        QStringLiteral("The timetable of the %1 route is computed for %2 crews").arg(routeWord(route)).arg(planned);
    text += outcome.crewsWithNewRows > 0
                ? QStringLiteral("; the rows of the points were made anew for %1 of them, the others updated in place.")
                      .arg(outcome.crewsWithNewRows)
                : QStringLiteral(", every crew's rows updated in place.");
    const QStringList unsolved = describeLegsWithoutSolution(outcome.legsWithoutSolution);
    if (!unsolved.isEmpty())
        text += QStringLiteral("\nNo wind-triangle solution (the wind is stronger than the TAS):\n")
                + unsolved.join(QLatin1Char('\n'));
    return text;
}

std::vector<int> flightPlanRows(CourseContext& context, int route, reports::FlightPlanKind kind, Progress& progress)
{
    Competition& c = context.competition;
    if (!routeReadyForCrews(context, route))
        return {};
    // The timetable is recomputed only when stale; the zero-time plan propagates the wind into the
    // crews first.
    if (c.isStale(Stale::Timetable, route)) {
        if (kind == reports::FlightPlanKind::ZeroTime)
            VitrDoJm(c, route, context.dialogs);
        // Any failure returns an empty list of rows.
        if (!ensureRouteLegs(context, route) || !VypCasyN(c, route, context.dialogs, progress).computed)
            return {};
    }
    return kind == reports::FlightPlanKind::ZeroTime ? markZeroTimeRepresentatives(c, route, context.dialogs)
                                                     : realTimeCrews(c, route);
}

bool refreshBeforePrinting(CourseContext& context, int route, reports::FlightPlanKind kind, Progress& progress)
{
    Competition& c = context.competition;
    // Nothing is refreshed when neither the timetable nor the course is stale.
    if (!c.isStale(Stale::Timetable, route) && !c.isStale(Stale::Course, route))
        return true;
    if (kind == reports::FlightPlanKind::RealTime)
        VitrDoJm(c, route, context.dialogs);
    // DoplnDoEx always runs before the legs and times are computed again.
    DoplnDoEx(c, context.dialogs);
    return ensureRouteLegs(context, route) && VypCasyN(c, route, context.dialogs, progress).computed;
}

std::vector<int> startNumbersOf(const Competition& c, int route, const std::vector<int>& crewRows)
{
    std::vector<int> numbers;
    // The numbers follow the order of crewRows; the route is 1-based.
    for (int row : crewRows)
        numbers.push_back(c.jm[row].PorStN[route - 1]);
    return numbers;
}

} // namespace rd
