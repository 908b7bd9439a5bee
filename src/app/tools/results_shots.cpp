// Development aid: the results panels in the main window, the results check
// window and the first page of every result list over a competition, as
// pictures, to check how they read.
// Usage: rd_results_shots <competition dir> <output dir>
#include "app/main_window.h"
#include "data/competition_store.h"
#include "reports/output.h"
#include "windows/scoring/category_panel.h"
#include "windows/scoring/results_check_window.h"
#include "windows/scoring/results_commands.h"
#include "windows/scoring/results_route_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdio>

using namespace rd;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Checked after QApplication is built, which takes its own options out of argv first.
    if (argc < 3) {
        std::fprintf(stderr, "usage: rd_results_shots <competition dir> <output dir>\n");
        return 2;
    }
    // Made absolute with a trailing slash and stored as the last directory, so firstActivation
    // opens this competition.
    const QString competitionDir = withTrailingSlash(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QDir out(QString::fromLocal8Bit(argv[2]));
    ProgramPaths paths{withTrailingSlash(QApplication::applicationDirPath()), withTrailingSlash(QDir::homePath())};
    const QString ini = out.filePath(QStringLiteral("shots.ini"));
    ProgramSettings start = ProgramSettings::defaults(paths.rootDefault);
    start.lastDir = competitionDir;
    // Written before the window is built from this path; it is removed once the event loop ends.
    writeProgramSettings(ini, start);
    // Registered before the window runs any results command.
    registerResultsCommands();
    MainWindow window(paths, ini);
    window.show();
    window.firstActivation();
    window.session().resultsCorrection = true;

    ResultsCommands* panels = window.resultsCommands();
    int page = 0;
    // Instead of displaying each list, saves page 0 of its report as list-1.png, list-2.png and so
    // on, counting in the order the lists are produced.
    panels->showReport = [&](const reports::PreparedReport& prepared, const QString&) {
        reports::writePng(prepared.report.prepare(), 0, out.filePath(QStringLiteral("list-%1.png").arg(++page)), 90);
    };
    // Built on the stack and shown, and events are processed so it is laid out and painted before
    // the grab; it is destroyed when the lambda returns.
    panels->showCheck = [&](Competition& competition, const std::vector<int>& rows, UserDialogs& dialogs) {
        ResultsCheckWindow check(competition, rows, dialogs, &window);
        check.resize(1200, 500);
        check.show();
        QApplication::processEvents();
        check.grab().save(out.filePath(QStringLiteral("check-window.png")));
    };
    // Runs one list command, ticks every route and the given team size, saves the route panel,
    // presses OK, and then, if the category panel has appeared, picks the category, saves it and
    // presses OK again.
    const auto overall = [&](MenuCommand item, int teamSize, ResultCategory category, const QString& name) {
        window.runCommand(item);
        ResultsRoutePanel* panel = panels->routePanel();
        for (int route = 1; route <= kRouteCount; ++route)
            panel->routeBox(route)->setChecked(true);
        panel->teamSizeButton(teamSize)->setChecked(true);
        QApplication::processEvents();
        window.grab().save(out.filePath(name + QStringLiteral("-panel.png")));
        panel->okButton()->click();
        // Some lists may not show a category panel; those get only the route panel picture.
        if (panels->categoryPanel()->isVisible()) {
            panels->categoryPanel()->button(category)->setChecked(true);
            QApplication::processEvents();
            window.grab().save(out.filePath(name + QStringLiteral("-category.png")));
            panels->categoryPanel()->okButton()->click();
        }
    };
    // Starts 800 ms after the event loop begins, so the window has settled after activation; every
    // step then runs in this one callback, in order.
    QTimer::singleShot(800, [&] {
        overall(MenuCommand::OfficialIndividuals, 2, ResultCategory::Together, QStringLiteral("individuals"));
        overall(MenuCommand::OfficialLanding, 2, ResultCategory::Unlimited, QStringLiteral("landing"));
        overall(MenuCommand::OfficialTeams, 3, ResultCategory::Together, QStringLiteral("teams"));
        overall(MenuCommand::OfficialAirBpTrophy, 2, ResultCategory::LowTimeCrew, QStringLiteral("trophy"));
        // Accepts the category panel as it is, without pictures, so only the list itself is saved.
        window.runCommand(MenuCommand::PreliminaryRed);
        if (panels->categoryPanel()->isVisible())
            panels->categoryPanel()->okButton()->click();
        // Makes app.exec return 0, so the settings file is removed next.
        QApplication::exit(0);
    });
    const int rc = app.exec();
    QFile::remove(ini);
    return rc;
}
