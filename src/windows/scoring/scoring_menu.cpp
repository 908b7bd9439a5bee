// Connects the penalty and landing commands to the main window.
#include "windows/scoring/scoring_menu.h"

#include "shell/command_handlers.h"
#include "shell/session.h"
#include "windows/map/review_window.h"
#include "windows/reports/report_preview.h"
#include "windows/scoring/debriefing_window.h"
#include "windows/scoring/landing_entry_window.h"
#include "windows/scoring/penalties_window.h"
#include "workflows/penalty_print_workflows.h"

#include <QApplication>
#include <QWidget>

namespace rd {

namespace {

// The window opens over whichever window is active when the command runs.
void penalties(PenaltyMode mode, CommandContext& command)
{
    openPenaltiesWindow(command.competition, mode, command.dialogs, QApplication::activeWindow());
}

// After an overrule the judge enters the penalty as always: findings of
// the evaluator among the circling and altitude corrections, the rest
// among the other penalties.
void penaltiesForReview(Competition& competition, const ReviewItem& item, UserDialogs& dialogs, QWidget* parent)
{
    // Only these three review kinds count as evaluator findings; every other kind opens the Other
    // penalties mode.
    const bool finding = item.kind == ReviewKind::OutOfSector || item.kind == ReviewKind::BelowMinimum
                         || item.kind == ReviewKind::AboveMaximum;
    PenaltiesWindow window(competition, item.route, finding ? PenaltyMode::CirclingAltitude : PenaltyMode::Other,
                           dialogs, parent);
    // crews() holds indices into routeCrews(item.route); the window's row i is matched by the
    // start number (PorSt) of crew crews[i].
    const std::vector<int>& crews = window.crews();
    for (std::size_t i = 0; i < crews.size(); ++i) {
        // showCrew is called for each matching row, so with duplicate start numbers the last match
        // is shown; with no match it is never called.
        if (competition.routeCrews(item.route)[crews[i]].PorSt == item.startNumber)
            window.showCrew(int(i));
    }
    window.exec();
}

} // namespace

void registerScoringCommands()
{
    // The review window opens penalty entry through this function, which picks the mode from the
    // reviewed item.
    ReviewWindow::setPenaltiesOpener(penaltiesForReview);
    setCommandHandler(MenuCommand::DebriefingForms, [](CommandContext& command) {
        CourseContext context = courseContextOf(command);
        // The forms window takes its stored geometry from the program settings' window entry "BL".
        DebriefingWindow window(context, command.progress, command.programSettings.window(QStringLiteral("BL")),
                                QApplication::activeWindow());
        window.exec();
    });
    setCommandHandler(MenuCommand::ObservationTest,
                      [](CommandContext& command) { penalties(PenaltyMode::Observation, command); });
    setCommandHandler(MenuCommand::OtherPenalties,
                      [](CommandContext& command) { penalties(PenaltyMode::Other, command); });
    setCommandHandler(MenuCommand::HandingOverTime,
                      [](CommandContext& command) { penalties(PenaltyMode::HandOverTime, command); });
    setCommandHandler(MenuCommand::CirclingAltitude,
                      [](CommandContext& command) { penalties(PenaltyMode::CirclingAltitude, command); });
    setCommandHandler(MenuCommand::PenaltyReport, [](CommandContext& command) {
        CourseContext context = courseContextOf(command);
        // The report covers the route number held in GCisEt of the competition settings.
        const int route = command.competition.settings.GCisEt;
        const auto prepared = penaltyReport(context, route, command.progress);
        // Nothing is shown when penaltyReport returns no prepared report.
        if (prepared)
            reports::showPreview(prepared->report.prepare(), QStringLiteral("Penalty report"),
                                 command.competition.settings.GShowPrnDialog, QApplication::activeWindow(),
                                 command.competition.dir);
    });
    // The two landing commands differ only in the landing number, 1 or 2, passed to the entry
    // window.
    setCommandHandler(MenuCommand::Landing1, [](CommandContext& command) {
        openLandingEntryWindow(command.competition, 1, command.dialogs, QApplication::activeWindow());
    });
    setCommandHandler(MenuCommand::Landing2, [](CommandContext& command) {
        openLandingEntryWindow(command.competition, 2, command.dialogs, QApplication::activeWindow());
    });
}

} // namespace rd
