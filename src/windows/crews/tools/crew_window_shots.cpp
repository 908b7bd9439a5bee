// Development aid: opens the crew windows over a competition and saves a
// picture of each, to check how they read.
// Usage: rd_crew_window_shots <competition dir> <output dir> [route]
#include "crews/flight_plans.h"
#include "data/competition_store.h"
#include "reports/output.h"
#include "reports/tables/starting_list_report.h"
#include "windows/common/qt_dialogs.h"
#include "windows/crews/competitors_window.h"
#include "windows/crews/flight_plan_window.h"
#include "windows/crews/starting_list_window.h"
#include "windows/crews/wind_window.h"
#include "workflows/crew_workflows.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace rd;

namespace {

void shoot(QWidget& window, const QDir& out, const char* name)
{
    window.show();
    QApplication::processEvents();
    window.grab().save(out.filePath(QString::fromLatin1(name)));
    window.hide();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: rd_crew_window_shots <competition dir> <output dir> [route]\n");
        return 2;
    }
    Competition competition;
    StderrDialogs dialogs;
    if (openCompetition(competition, withTrailingSlash(QDir(QString::fromLocal8Bit(argv[1])).absolutePath()), dialogs)
        != OpenOutcome::Opened)
        return 1;
    competition.settings.GCisEt = argc > 3 ? std::atoi(argv[3]) : 1;
    const QDir out(QString::fromLocal8Bit(argv[2]));
    ProgramSettings settings;
    CourseState state;
    CourseContext context{competition, dialogs, EvaluatorProgram::besideProgram(QApplication::applicationDirPath()),
                          state};
    NoProgress progress;
    {
        CompetitorsWindow window(competition, dialogs, settings.window(QStringLiteral("JmenaDv")));
        shoot(window, out, "competitors.png");
    }
    {
        WindWindow window(competition, dialogs, competition.settings.GCisEt);
        shoot(window, out, "wind.png");
    }
    for (auto mode : {StartingListWindow::Mode::Automatic, StartingListWindow::Mode::Manual}) {
        StartingListWindow window(context, settings.window(QStringLiteral("PorStSemi")), mode);
        window.sortByStartingOrder(true);
        shoot(window, out, mode == StartingListWindow::Mode::Automatic ? "startlist-auto.png" : "startlist-manual.png");
    }
    for (auto kind : {reports::FlightPlanKind::ZeroTime, reports::FlightPlanKind::RealTime}) {
        if (flightPlanRows(context, competition.settings.GCisEt, kind, progress).empty())
            continue;
        FlightPlanWindow window(context, progress, kind, true, nullptr);
        shoot(window, out, kind == reports::FlightPlanKind::ZeroTime ? "plans-zero.png" : "plans-real.png");
    }
    // The printed pages as the user would see them.
    const int route = competition.settings.GCisEt;
    {
        reports::PreparedReport list = printedStartingList(competition, route);
        reports::writePng(list.report.prepare(), 0, out.filePath(QStringLiteral("startlist-page.png")), 80);
    }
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
