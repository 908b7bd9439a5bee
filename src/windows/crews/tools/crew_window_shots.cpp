// Development aid: opens the crew windows over a competition and saves a
// picture of each, to check how they read.
// Usage: rd_crew_window_shots <competition dir> <output dir> [route]
#include "crews/flight_plans.h"
#include "reports/output.h"
#include "reports/tables/starting_list_report.h"
#include "windows/common/qt_dialogs.h"
#include "windows/common/window_shots.h"
#include "windows/crews/competitors_window.h"
#include "windows/crews/flight_plan_window.h"
#include "windows/crews/starting_list_window.h"
#include "windows/crews/wind_window.h"
#include "workflows/crew_workflows.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace rd;

int main(int argc, char* argv[])
{
    // The QApplication must exist before any window below is built.
    QApplication app(argc, argv);
    Competition competition;
    StderrDialogs dialogs;
    int exitCode = 0;
    // openForShots fills `competition` from the arguments. When it returns nothing, main returns
    // the exit code that openForShots has set.
    const auto target = openForShots(argc, argv, "rd_crew_window_shots", competition, dialogs, &exitCode);
    if (!target)
        return exitCode;
    const QDir& out = target->out;
    ProgramSettings settings;
    CourseState state;
    // One context, with a fresh CourseState, serves both the starting-list windows and the
    // flight-plan windows.
    CourseContext context{competition, dialogs, EvaluatorProgram::besideProgram(QApplication::applicationDirPath()),
                          state};
    NoProgress progress;
    {
        // Each window lives in its own block, so it is destroyed before the next one opens.
        CompetitorsWindow window(competition, dialogs, settings.window(QStringLiteral("JmenaDv")));
        shootWindow(window, out, QStringLiteral("competitors"));
    }
    {
        WindWindow window(competition, dialogs, competition.settings.GCisEt);
        shootWindow(window, out, QStringLiteral("wind"));
    }
    for (auto mode : {StartingListWindow::Mode::Automatic, StartingListWindow::Mode::Manual}) {
        StartingListWindow window(context, settings.window(QStringLiteral("PorStSemi")), mode);
        // Both modes are shot in starting order, instead of the TAS order the window opens in.
        window.sortByStartingOrder(true);
        shootWindow(
            window, out,
            QString::fromLatin1(mode == StartingListWindow::Mode::Automatic ? "startlist-auto" : "startlist-manual"));
    }
    for (auto kind : {reports::FlightPlanKind::ZeroTime, reports::FlightPlanKind::RealTime}) {
        // A flight-plan kind with no rows on the current route is skipped rather than shot empty.
        if (flightPlanRows(context, competition.settings.GCisEt, kind, progress).empty())
            continue;
        FlightPlanWindow window(context, progress, kind, true, nullptr);
        shootWindow(window, out,
                    QString::fromLatin1(kind == reports::FlightPlanKind::ZeroTime ? "plans-zero" : "plans-real"));
    }
    // The printed pages as the user would see them.
    const int route = competition.settings.GCisEt;
    {
        reports::PreparedReport list = printedStartingList(competition, route);
        // Only page 0 of each report is written to a picture.
        reports::writePng(list.report.prepare(), 0, out.filePath(QStringLiteral("startlist-page.png")), 80);
    }
    // The flight-plan pages use the start numbers of the crews that realTimeCrews picks on the
    // route.
    const std::vector<int> starts = startNumbersOf(competition, route, realTimeCrews(competition, route));
    for (auto kind : {reports::FlightPlanKind::ZeroTime, reports::FlightPlanKind::RealTime}) {
        reports::PreparedReport plans = reports::flightPlans(competition, route, kind, true, starts);
        reports::writePng(plans.report.prepare(), 0,
                          out.filePath(kind == reports::FlightPlanKind::ZeroTime
                                           ? QStringLiteral("plan-zero-page.png")
                                           : QStringLiteral("plan-real-page.png")),
                          80);
    }
    return 0;
}
