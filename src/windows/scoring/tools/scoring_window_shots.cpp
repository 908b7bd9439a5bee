// Development aid: pictures of the penalty windows over a competition's
// route, and of the first debriefing forms and the penalty report, to check
// how they read.
// Usage: rd_scoring_shots <competition dir> <output dir> [route]
#include "reports/output.h"
#include "windows/common/window_shots.h"
#include "windows/scoring/debriefing_window.h"
#include "windows/scoring/landing_entry_window.h"
#include "windows/scoring/penalties_window.h"
#include "workflows/penalty_print_workflows.h"

#include <QApplication>
#include <QDir>
#include <QTableView>

#include <cstdio>

using namespace rd;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Competition c;
    StderrDialogs dialogs;
    int exitCode = 0;
    // openForShots reads the arguments and loads the competition into `c`; on failure it returns
    // empty and has set exitCode.
    const auto target = openForShots(argc, argv, "rd_scoring_shots", c, dialogs, &exitCode);
    if (!target)
        return exitCode;
    const QDir& out = target->out;
    const int route = target->route;
    // Each penalty mode is shot once, with the name used for its picture file.
    const std::pair<PenaltyMode, const char*> modes[] = {{PenaltyMode::Observation, "penalties-observation"},
                                                         {PenaltyMode::Other, "penalties-other"},
                                                         {PenaltyMode::HandOverTime, "penalties-handover"},
                                                         {PenaltyMode::CirclingAltitude, "penalties-circling"}};
    for (const auto& [mode, name] : modes) {
        PenaltiesWindow window(c, route, mode, dialogs);
        shootWindow(window, out, QString::fromLatin1(name));
        // Each window is rejected after its picture, before the next one is built.
        window.reject();
    }
    for (int landing : {1, 2}) {
        // GDvePrist is set only for landing 2, on the in-memory competition; nothing is saved.
        c.settings.GDvePrist = landing == 2;
        LandingEntryWindow window(c, route, landing, dialogs);
        // The second crew is shown when there is one: with 5 crews row 1, with 1 crew row 0, with
        // none -1.
        window.showCrew(std::min<int>(1, int(window.crews().size()) - 1));
        shootWindow(window, out, QStringLiteral("landing-%1").arg(landing));
        window.reject();
    }
    CourseState state;
    // An empty evaluator program and a fresh course state are enough for the forms and the report.
    CourseContext context{c, dialogs, EvaluatorProgram{}, state};
    NoProgress progress;
    WindowGeometry geometry;
    DebriefingWindow forms(context, progress, geometry);
    // Row 1 is selected so that the picture shows a selected line.
    forms.grid()->selectRow(1);
    shootWindow(forms, out, QStringLiteral("debriefing"));

    const std::vector<int> numbers = flyingStartingNumbers(c, route);
    // Forms for at most the first two flying starting numbers: 7 numbers give 2 forms, 1 gives 1,
    // none gives an empty list.
    if (const auto prepared = debriefingForms(
            context, route, {numbers.begin(), numbers.begin() + std::min<std::size_t>(2, numbers.size())}, progress)) {
        const reports::Document doc = prepared->report.prepare();
        // Each page of the forms becomes its own PNG, numbered from form-1.png.
        for (int page = 0; page < doc.pageCount(); ++page)
            reports::writePng(doc, page, out.filePath(QStringLiteral("form-%1.png").arg(page + 1)));
    }
    if (const auto prepared = penaltyReport(context, route, progress))
        reports::writePng(prepared->report.prepare(), 0, out.filePath(QStringLiteral("penalty-report.png")));
    return 0;
}
