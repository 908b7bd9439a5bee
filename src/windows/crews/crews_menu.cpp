// Connects the crew commands of the main window's menu.
#include "windows/crews/crews_menu.h"

#include "data/competition_store.h"
#include "reports/tables/starting_list_report.h"
#include "shell/command_handlers.h"
#include "shell/session.h"
#include "windows/crews/competitors_window.h"
#include "windows/crews/flight_plan_window.h"
#include "windows/crews/starting_list_window.h"
#include "windows/crews/wind_window.h"
#include "windows/reports/report_printing.h"
#include "workflows/crew_workflows.h"

#include <QApplication>

namespace rd {

namespace {

// Each starting-list mode stores its window geometry under its own settings key, so the automatic
// and manual windows keep separate positions and sizes.
void startingList(CommandContext& command, StartingListWindow::Mode mode)
{
    CourseContext context = courseContextOf(command);
    const QString key =
        mode == StartingListWindow::Mode::Automatic ? QStringLiteral("PorStSemi") : QStringLiteral("PorStMan");
    StartingListWindow window(context, command.programSettings.window(key), mode, QApplication::activeWindow());
    window.exec();
}

void flightPlans(CommandContext& command, reports::FlightPlanKind kind, bool legTimes)
{
    CourseContext context = courseContextOf(command);
    // Only the real-time window remembers its geometry. The zero-time window gets a null pointer
    // and opens at its default size.
    WindowGeometry* geometry =
        kind == reports::FlightPlanKind::RealTime ? &command.programSettings.window(QStringLiteral("NP")) : nullptr;
    openFlightPlanWindow(context, command.progress, kind, legTimes, geometry, QApplication::activeWindow());
    // This flag is set even when openFlightPlanWindow returns at once because no rows were listed.
    command.session.routeCheckedSinceSelection = true;
}

void timetable(CommandContext& command)
{
    CourseContext context = courseContextOf(command);
    Competition& c = command.competition;
    // GCisEt picks the route the timetable is computed for, as it does in the other commands here.
    const int route = c.settings.GCisEt;
    const TimetableOutcome outcome = computeTimetable(context, route, command.progress);
    // The summary appears only when the timetable was computed and the changes were saved. The
    // flag below is set in every case.
    if (outcome.computed && saveChanges(c, command.dialogs))
        command.dialogs.information(timetableSummary(c, route, outcome));
    command.session.routeCheckedSinceSelection = true;
}

} // namespace

void registerCrewCommands()
{
    // Each window is built on the stack, parented to the active window, and run modally, so it is
    // destroyed when exec returns.
    setCommandHandler(MenuCommand::Competitors, [](CommandContext& command) {
        CompetitorsWindow window(command.competition, command.dialogs,
                                 command.programSettings.window(QStringLiteral("JmenaDv")),
                                 QApplication::activeWindow());
        window.exec();
    });
    setCommandHandler(MenuCommand::Wind, [](CommandContext& command) {
        WindWindow window(command.competition, command.dialogs, command.competition.settings.GCisEt,
                          QApplication::activeWindow());
        window.exec();
    });
    setCommandHandler(MenuCommand::StartingListAutomatic,
                      [](CommandContext& command) { startingList(command, StartingListWindow::Mode::Automatic); });
    setCommandHandler(MenuCommand::StartingListManual,
                      [](CommandContext& command) { startingList(command, StartingListWindow::Mode::Manual); });
    setCommandHandler(MenuCommand::StartingListPrint, [](CommandContext& command) {
        Competition& c = command.competition;
        // The starting list is printed directly, with no preview window.
        reports::PreparedReport prepared = printedStartingList(c, c.settings.GCisEt);
        // An empty string means printing succeeded. Any other text is the message shown to the
        // user.
        const QString failure =
            reports::printDocument(prepared.report.prepare(), QApplication::activeWindow(), c.settings.GShowPrnDialog);
        if (!failure.isEmpty())
            command.dialogs.error(failure);
    });
    using K = reports::FlightPlanKind;
    // The four flight-plan commands differ only in the plan kind and in whether leg times are
    // included.
    setCommandHandler(MenuCommand::FlightPlanZeroNoLegs, [](CommandContext& c) { flightPlans(c, K::ZeroTime, false); });
    setCommandHandler(MenuCommand::FlightPlanZeroLegs, [](CommandContext& c) { flightPlans(c, K::ZeroTime, true); });
    setCommandHandler(MenuCommand::FlightPlanRealNoLegs, [](CommandContext& c) { flightPlans(c, K::RealTime, false); });
    setCommandHandler(MenuCommand::FlightPlanRealLegs, [](CommandContext& c) { flightPlans(c, K::RealTime, true); });
    // The timetable needs no extra arguments, so it is registered as a plain function.
    setCommandHandler(MenuCommand::ComputeTimetable, timetable);
}

} // namespace rd
