/*
 * Drives the Results menu through two panels inside the main window. A route command checks the
 * route, stores its letter in the session's results flags and goes to the category panel or
 * straight to run(); an overall command opens the results panel, whose OK ticks the chosen routes,
 * records them with the team size, sets the letter C and goes on the same way. run() prepares the
 * single route list or each asked overall list, stamps it as printed and shows it through
 * showReport. Each command is stored in m_command, and the panel slots do nothing before one has
 * been.
 */
#include "windows/scoring/results_commands.h"

#include "data/routes.h"
#include "shell/session.h"
#include "windows/scoring/category_panel.h"
#include "windows/scoring/publish_command.h"
#include "windows/scoring/results_check_window.h"
#include "windows/scoring/results_preview.h"
#include "windows/scoring/results_route_panel.h"
#include "workflows/publication_workflows.h"
#include "workflows/results_workflows.h"

#include <QApplication>
#include <QWidget>

namespace rd {

namespace {

// There is one main window; its panels take the results commands.
ResultsCommands* g_current = nullptr;

// Teams breaks out and, like any value outside the listed ones, gets "Team results".
QString captionOf(OverallKind kind)
{
    switch (kind) {
    case OverallKind::Individuals: return QStringLiteral("Individual results");
    case OverallKind::AirBpTrophy: return QStringLiteral("Air BP Trophy");
    case OverallKind::Landing: return QStringLiteral("Landing results");
    case OverallKind::Teams: break;
    }
    return QStringLiteral("Team results");
}

} // namespace

ResultsCommands::ResultsCommands(QWidget* host) : QObject(host)
{
    m_results = new ResultsRoutePanel(host);
    m_results->setGeometry(400, 100, 240, 300);
    m_results->hide();
    m_category = new CategoryPanel(host);
    m_category->setGeometry(680, 100, 220, 190);
    m_category->hide();
    connect(m_results, &ResultsRoutePanel::okClicked, this, &ResultsCommands::resultsOk);
    connect(m_category, &CategoryPanel::okClicked, this, &ResultsCommands::categoryOk);
    // Reads the stored command, so it is only usable after a command; the preview takes the
    // competition's print-dialog setting and folder and the saved CSV separator.
    showReport = [this, host](const reports::PreparedReport& prepared, const QString& caption) {
        CommandContext& command = *m_command;
        showResultsPreview(prepared, caption, command.competition.settings.GShowPrnDialog, command.dialogs,
                           host->window(), command.competition.dir, command.programSettings.csvSeparator);
    };
    // Modal: the caller waits here until the check window is closed.
    showCheck = [host](Competition& competition, const std::vector<int>& rows, UserDialogs& dialogs) {
        ResultsCheckWindow window(competition, rows, dialogs, host->window());
        window.exec();
    };
    // The newest instance becomes current; the destructor clears it only while it is still this
    // one, so destroying an older instance keeps a newer one registered.
    g_current = this;
}

ResultsCommands::~ResultsCommands()
{
    if (g_current == this)
        g_current = nullptr;
}

ResultsCommands* ResultsCommands::current()
{
    return g_current;
}

void ResultsCommands::hide()
{
    m_results->hide();
    m_category->hide();
}

void ResultsCommands::menuOpened(CommandContext& command)
{
    hide();
    command.session.results.menuOpened();
}

void ResultsCommands::routeCommand(CommandContext& command, int route, bool official)
{
    // Stored before the route check, so it is kept even when the check fails.
    m_command.emplace(command);
    hide();
    ResultsFlags& flags = command.session.results;
    flags.GOfficial = official;
    CourseContext context = courseContextOf(command);
    // A failed check ends the command with both panels already hidden.
    if (!checkRouteForResults(context, route))
        return;
    // run() decodes this letter back to the route number.
    flags.RGBYC = routeLetter(route);
    if (command.competition.settings.GUkaz_2_Cat)
        m_category->open(flags.category);
    else
        run();
}

void ResultsCommands::overallCommand(CommandContext& command, OverallKind kind)
{
    m_command.emplace(command);
    hide();
    ResultsFlags& flags = command.session.results;
    flags.ask(kind);
    // A panel team size of 0 means none was confirmed yet, so the competition's setting is
    // offered.
    const int teamSize = flags.panelTeamSize != 0 ? flags.panelTeamSize : command.competition.settings.GPocetPosDoDr;
    m_results->open(kind == OverallKind::Teams, flags.panelRoutes, teamSize);
}

void ResultsCommands::resultsOk()
{
    if (!m_command)
        return;
    CommandContext& command = *m_command;
    const RouteChoice routes = m_results->routes();
    // Ticks are saved before the empty check, so unticking every route is kept even though the
    // warning stops here and the panel stays open.
    for (int route = 1; route <= kRouteCount; ++route)
        tickRoute(command.competition.settings, route, routes[std::size_t(route - 1)]);
    if (std::none_of(routes.begin(), routes.end(), [](bool ticked) { return ticked; })) {
        command.dialogs.warning(kChooseTheRoutes);
        return;
    }
    command.session.results.panelConfirmed(routes, m_results->teamSize());
    // C tells run() to make overall lists rather than one route's list.
    command.session.results.RGBYC = QLatin1Char('C');
    m_results->hide();
    if (command.competition.settings.GUkaz_2_Cat)
        m_category->open(command.session.results.category);
    else
        run();
}

void ResultsCommands::categoryOk()
{
    if (!m_command)
        return;
    m_command->session.results.category = m_category->category();
    m_category->hide();
    run();
}

void ResultsCommands::run()
{
    CommandContext& command = *m_command;
    ResultsFlags& flags = command.session.results;
    CourseContext context = courseContextOf(command);
    // R, G and B give routes 1 to 3; any other letter but C gives route 4.
    if (flags.RGBYC != QLatin1Char('C')) {
        const int route = flags.RGBYC == QLatin1Char('R')   ? 1
                          : flags.RGBYC == QLatin1Char('G') ? 2
                          : flags.RGBYC == QLatin1Char('B') ? 3
                                                            : 4;
        auto prepared = routeResults(context, route, flags.GOfficial, flags.category, command.progress);
        command.progress.finish();
        // A failed preparation shows nothing; the stamp's result is ignored, so the preview
        // appears whether or not stamping succeeded.
        if (prepared)
            (void)stampPrintedList(command.competition, {ListIdentity::Kind::Route, route, flags.category}, *prepared,
                                   flags.GOfficial, command.dialogs);
        if (prepared)
            showReport(*prepared, QStringLiteral("Results of the %1 route").arg(routeWord(route)));
        return;
    }
    // One list per asked kind, each with the routes ticked in the settings and the results panel's
    // team size.
    for (OverallKind kind : flags.asked()) {
        OverallRequest request;
        request.kind = kind;
        for (int route = 1; route <= kRouteCount; ++route)
            request.routes[std::size_t(route - 1)] = command.competition.settings.Gcb[route - 1];
        request.category = flags.category;
        request.teamSize = m_results->teamSize();
        request.official = flags.GOfficial;
        ResultsCheck check;
        // The check window is passed only while results correction is on; otherwise check stays
        // empty.
        if (command.session.resultsCorrection)
            check = [this, &command](const std::vector<int>& rows) {
                showCheck(command.competition, rows, command.dialogs);
            };
        auto prepared = overallResults(context, request, command.progress, check);
        command.progress.finish();
        if (prepared)
            (void)stampPrintedList(command.competition, ListIdentity::ofOverall(kind, flags.category), *prepared,
                                   flags.GOfficial, command.dialogs);
        if (prepared)
            showReport(*prepared, captionOf(kind));
    }
    // Reached only after the overall lists; the single-route path returns before it.
    flags.runDone();
}

void registerResultsCommands()
{
    // Each wrapped handler does nothing while no instance is current.
    const auto withPanels = [](std::function<void(ResultsCommands&, CommandContext&)> act) {
        return [act](CommandContext& command) {
            if (ResultsCommands* panels = ResultsCommands::current())
                act(*panels, command);
        };
    };
    setCommandHandler(MenuCommand::ResultsMenu,
                      withPanels([](ResultsCommands& p, CommandContext& c) { p.menuOpened(c); }));
    for (int route = 1; route <= kRouteCount; ++route) {
        setCommandHandler(preliminaryRouteCommand(route), withPanels([route](ResultsCommands& p, CommandContext& c) {
                              p.routeCommand(c, route, false);
                          }));
        setCommandHandler(officialRouteCommand(route), withPanels([route](ResultsCommands& p, CommandContext& c) {
                              p.routeCommand(c, route, true);
                          }));
    }
    const std::pair<MenuCommand, OverallKind> overall[] = {
        {MenuCommand::OfficialIndividuals, OverallKind::Individuals},
        {MenuCommand::OfficialTeams, OverallKind::Teams},
        {MenuCommand::OfficialLanding, OverallKind::Landing},
        {MenuCommand::OfficialAirBpTrophy, OverallKind::AirBpTrophy}};
    // Publish needs no panels, so it skips withPanels; its windows take the active window as
    // parent.
    setCommandHandler(MenuCommand::Publish, [](CommandContext& command) {
        publishCommand(command, PublishWindows::of(QApplication::activeWindow()));
    });
    for (const auto& [item, kind] : overall)
        setCommandHandler(
            item, withPanels([kind = kind](ResultsCommands& p, CommandContext& c) { p.overallCommand(c, kind); }));
}

} // namespace rd
