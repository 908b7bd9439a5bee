/*
 * Builds and drives the main window: a fixed-size frame with a tiled background, a menu bar built
 * from menuTree(), four route buttons with colour marks, and panels for headings, officials, route
 * numbers and the directory chooser, all at fixed positions. Every menu command passes through
 * runCommand. It refuses to start while work or the evaluator runs, then handles the command
 * itself or calls its registered handler, and finally refreshes the window. The session holds the
 * competition state, which applyEnabling, activation and showNoCompetition mirror onto the
 * widgets. An application-wide event filter commits edits when focus leaves them and watches typed
 * characters for development sequences.
 */
#include "app/main_window.h"

#include "windows/evaluation/evaluator_wait.h"

#include "app/about_box.h"
#include "app/background_widget.h"
#include "app/default_menu_bar.h"
#include "app/dev_views.h"
#include "app/directory_chooser_panel.h"
#include "app/route_number_panel.h"
#include "data/settings_line.h"
#include "windows/backups/backups_window.h"
#include "windows/common/route_colours.h"
#include "windows/common/text_limit.h"
#include "windows/common/window_helpers.h"
#include "windows/constants/constants_window.h"
#include "windows/constants/landing_constants_window.h"
#include "windows/scoring/results_commands.h"
#include "workflows/constant_workflows.h"
#include "workflows/route_number_workflows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace rd {

namespace {

QFrame* panelFrame(const QString& name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    frame->hide();
    return frame;
}

// Menus whose opening first hides the in-window panels.
bool hidesPanels(MenuCommand menu)
{
    switch (menu) {
    case MenuCommand::CompetitionMenu:
    case MenuCommand::RouteMenu:
    case MenuCommand::StartingListMenu:
    case MenuCommand::ProcessingMenu:
    case MenuCommand::LandingMenu:
    case MenuCommand::ResultsMenu:
    case MenuCommand::Competitors: return true;
    default: return false;
    }
}

} // namespace

MainWindow::MainWindow(ProgramPaths paths, QString iniPath, QWidget* parent)
    : QMainWindow(parent), m_qtDialogs(this), m_relay(&m_qtDialogs), m_dialogs(&m_relay),
      m_session(m_competition, m_relay, paths), m_iniPath(std::move(iniPath))
{
    setObjectName(QStringLiteral("frmHlavni"));
    // openHelp opens the manual through this function object and reads false as "no viewer".
    m_openDocument = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    setWindowTitle(kMainCaption);
    // Fixed size, since the buttons and panels below are placed at absolute coordinates.
    setFixedSize(1026, 670);
    m_programSettings = readProgramSettings(m_iniPath, paths.rootDefault);

    auto* central = new BackgroundWidget(paths.pictureFile(), this);
    setCentralWidget(central);
    connect(central, &BackgroundWidget::clicked, this, &MainWindow::backgroundClicked);
    // The warning goes through m_dialogs, so it reaches whichever dialogs setDialogs has
    // installed.
    connect(central, &BackgroundWidget::pictureMissing, this, [this] { m_dialogs->warning(kPictureMissing); });

    setMenuBar(new DefaultMenuBar(this));
    buildMenu();
    buildRouteButtons(central);
    buildEditors(central);

    m_statusPath = new QLabel(this);
    statusBar()->addWidget(m_statusPath, 1);
    statusBar()->setSizeGripEnabled(false);

    new EnterAsTab(this);
    // An application-wide filter (see eventFilter). The destructor removes it again, so no event
    // reaches the window while it is being destroyed.
    qApp->installEventFilter(this);
    // The window starts with no competition; firstActivation, queued from main, loads one.
    showNoCompetition();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

void MainWindow::setDialogs(UserDialogs& dialogs)
{
    // Only the relay's target changes. m_dialogs and the session keep the relay, so they follow
    // the new target too.
    m_relay.target = &dialogs;
}

QAction* MainWindow::action(MenuCommand command) const
{
    const auto found = m_actions.find(command);
    // nullptr for a command that has no entry in the menu.
    return found == m_actions.end() ? nullptr : found->second;
}

QLineEdit* MainWindow::officialEditor(Official which) const
{
    switch (which) {
    case Official::Director: return m_edDirector;
    case Official::Judge: return m_edJudge;
    case Official::Jury: return m_edJury;
    }
    return nullptr;
}

void MainWindow::buildMenu()
{
    // Held in a std::function so the lambda can call itself for submenus. Each submenu records its
    // menuAction under its command, so applyEnabling can enable and hide whole submenus.
    std::function<void(QMenu*, const std::vector<MenuEntry>&)> addEntries = [&](QMenu* menu, const auto& entries) {
        for (const MenuEntry& entry : entries) {
            if (entry.separator) {
                menu->addSeparator();
            } else if (entry.isMenu()) {
                QMenu* sub = menu->addMenu(entry.caption);
                m_actions[entry.command] = sub->menuAction();
                addEntries(sub, entry.children);
            } else {
                QAction* item = menu->addAction(entry.caption);
                m_actions[entry.command] = item;
                connect(item, &QAction::triggered, this, [this, command = entry.command] { runCommand(command); });
            }
        }
    };
    // A top-level entry that isn't a menu becomes a bare action on the bar. It hides the panels
    // before running its command.
    for (const MenuEntry& entry : menuTree()) {
        if (!entry.isMenu()) {
            QAction* item = menuBar()->addAction(entry.caption);
            m_actions[entry.command] = item;
            connect(item, &QAction::triggered, this, [this, command = entry.command] {
                hidePanels();
                runCommand(command);
            });
            continue;
        }
        QMenu* menu = menuBar()->addMenu(entry.caption);
        m_actions[entry.command] = menu->menuAction();
        addEntries(menu, entry.children);
        // On opening, the listed menus hide the panels first. A menu with a handler of its own
        // runs it. Enabling is then refreshed, so the items match the current state.
        connect(menu, &QMenu::aboutToShow, this, [this, command = entry.command] {
            if (hidesPanels(command))
                hidePanels();
            // A menu whose opening does something of its own ("R&esults").
            if (const CommandHandler* handler = commandHandler(command)) {
                CommandContext context = commandContext();
                (*handler)(context);
            }
            applyEnabling();
        });
    }
}

void MainWindow::buildRouteButtons(QWidget* central)
{
    // Route r's button sits at y = 70 + (r - 1) * 100, so route 3 is at y 270. A 22 px mark sits
    // 10 px to its right and takes the route's colour while that route is selected.
    static const char* names[] = {"btnRed", "btnGreen", "btnBlue", "btnYellow"};
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    // The initial caption uses number = route; activation later sets the competition's own
    // captions.
    for (int route = 1; route <= 4; ++route) {
        auto* button = new QPushButton(routeButtonCaption(route, route), central);
        button->setObjectName(QString::fromLatin1(names[route - 1]));
        button->setFont(font);
        button->setGeometry(48, 70 + (route - 1) * 100, 260, 64);
        connect(button, &QPushButton::clicked, this, [this, route] { pressRoute(route); });
        m_routeButtons[route - 1] = button;

        auto* mark = new QLabel(central);
        mark->setGeometry(318, 70 + (route - 1) * 100, 22, 64);
        mark->setAutoFillBackground(true);
        mark->setFrameShape(QFrame::Panel);
        mark->setFrameShadow(QFrame::Sunken);
        m_routeMarks[route - 1] = mark;
    }
    auto* quit = new QPushButton(QStringLiteral("&Quit"), central);
    quit->setObjectName(QStringLiteral("btnKonec"));
    quit->setGeometry(48, 520, 120, 36);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    static const char* devNames[] = {"Etapy 1 a 2", "Etapy 3 a 4", "Trat, Jména, Vítr, G"};
    // Shown only in development builds. eventFilter also clicks them when their key sequence is
    // typed.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(devNames[i]), central);
        button->setGeometry(600 + i * 140, 560, 130, 28);
        button->setVisible(kDevelopmentBuild);
        m_devButtons[i] = button;
    }
    // The two route views start at routes 1 and 3, so together they cover all four routes.
    connect(m_devButtons[0], &QPushButton::clicked, this, [this] { showRouteTablesView(this, m_competition, 1); });
    connect(m_devButtons[1], &QPushButton::clicked, this, [this] { showRouteTablesView(this, m_competition, 3); });
    connect(m_devButtons[2], &QPushButton::clicked, this, [this] { showCompetitionTablesView(this, m_competition); });
}

void MainWindow::buildEditors(QWidget* central)
{
    m_headingPanel = panelFrame(QStringLiteral("pnNazev"), central);
    m_headingPanel->setGeometry(380, 40, 610, 84);
    auto* headings = new QFormLayout(m_headingPanel);
    m_edNazev = new QLineEdit(m_headingPanel);
    m_edNazev1 = new QLineEdit(m_headingPanel);
    m_edNazev->setObjectName(QStringLiteral("edNazev"));
    m_edNazev1->setObjectName(QStringLiteral("edNazev1"));
    // Maximum lengths come from the matching settings fields, so an edit can't hold more than the
    // field stores.
    limitTextLength(m_edNazev, settingTextLength(QStringLiteral("GNazev")), QStringLiteral("Competition"));
    limitTextLength(m_edNazev1, settingTextLength(QStringLiteral("GNazev1")), QStringLiteral("Place and date"));
    headings->addRow(QStringLiteral("Competition:"), m_edNazev);
    headings->addRow(QStringLiteral("Place and date:"), m_edNazev1);
    // Every keystroke goes to the session at once. copyHeadingsIfEdited, called when focus leaves
    // an edit or the background is clicked, then carries the edits further.
    connect(m_edNazev, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_session.setHeadingLine(0, text); });
    connect(m_edNazev1, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_session.setHeadingLine(1, text); });

    m_officials = panelFrame(QStringLiteral("pnOfficials"), central);
    m_officials->setGeometry(380, 140, 610, 142);
    auto* officials = new QFormLayout(m_officials);
    m_edDirector = new QLineEdit(m_officials);
    m_edJudge = new QLineEdit(m_officials);
    m_edJury = new QLineEdit(m_officials);
    limitTextLength(m_edDirector, settingTextLength(QStringLiteral("GDirector")),
                    QStringLiteral("Competition director"));
    limitTextLength(m_edJudge, settingTextLength(QStringLiteral("GJudge")), QStringLiteral("Chief judge"));
    limitTextLength(m_edJury, settingTextLength(QStringLiteral("GJury")), QStringLiteral("Jury president"));
    officials->addRow(QStringLiteral("Competition director:"), m_edDirector);
    officials->addRow(QStringLiteral("Chief judge:"), m_edJudge);
    officials->addRow(QStringLiteral("Jury president:"), m_edJury);
    m_edWeb = new QLineEdit(m_officials);
    // Its limit is kWebTextLength rather than a settings field length.
    m_edWeb->setMaxLength(kWebTextLength);
    m_edWeb->setPlaceholderText(QStringLiteral("printed in every page footer; empty prints nothing"));
    officials->addRow(QStringLiteral("Web:"), m_edWeb);
    connect(m_edWeb, &QLineEdit::textChanged, this, [this](const QString& text) { m_session.setWebText(text); });
    const std::pair<QLineEdit*, Official> officialEdits[] = {
        {m_edDirector, Official::Director}, {m_edJudge, Official::Judge}, {m_edJury, Official::Jury}};
    // The extra capture `which = which` is needed because C++17 lambdas can't capture a structured
    // binding by name.
    for (const auto& [edit, which] : officialEdits)
        connect(edit, &QLineEdit::textChanged, this,
                [this, which = which](const QString& text) { m_session.setOfficial(which, text); });

    m_results = new ResultsCommands(central);
    m_routeNumberPanel = new RouteNumberPanel(central);
    m_routeNumberPanel->setGeometry(380, 270, 480, 190);
    m_routeNumberPanel->hide();
    // The route's button caption follows the new number at once, without waiting for activation.
    connect(m_routeNumberPanel, &RouteNumberPanel::numberChosen, this, [this](int route, int number) {
        m_session.setRouteNumber(route, number);
        m_routeButtons[route - 1]->setText(routeButtonCaption(route, number));
    });
    connect(m_routeNumberPanel, &RouteNumberPanel::closeClicked, this, &MainWindow::closeRouteNumbers);

    m_chooser = new DirectoryChooserPanel(central);
    m_chooser->setGeometry(380, 40, 610, 520);
    m_chooser->hide();
    // Each selection change in the chooser goes to the session first. The status bar and the
    // process's current directory then show the session's directory.
    connect(m_chooser, &DirectoryChooserPanel::directoryChanged, this, [this](const QString& dir) {
        m_session.chooserDirectoryChanged(dir);
        m_statusPath->setText(kStatusPathPrefix + QDir::toNativeSeparators(m_session.currentDirectory()));
        syncCurrentDirectory();
    });
    connect(m_chooser, &DirectoryChooserPanel::okClicked, this, [this] {
        m_chooser->hide();
        // The panel is hidden before opening. If the session says it must quit, nothing else is
        // shown.
        const bool opened = m_session.confirmOpen();
        if (m_session.mustQuit)
            return quitForOlderVersion();
        finishChoosing(opened);
    });
    connect(m_chooser, &DirectoryChooserPanel::newClicked, this, [this] {
        const bool created = m_session.confirmNew();
        // A failed New keeps the chooser open and re-selects its folder. A successful one goes
        // straight to the heading editor for the new competition.
        if (!created) {
            m_chooser->refresh();
            return;
        }
        m_chooser->hide();
        finishChoosing(true);
        showHeadingEditor();
    });
    connect(m_chooser, &DirectoryChooserPanel::cancelClicked, this, [this] {
        m_session.cancelChoosing();
        m_chooser->hide();
        if (m_session.mustQuit)
            return quitForOlderVersion();
        // Cancel returns to whatever competition the session still has loaded, or to the
        // no-competition view.
        finishChoosing(m_session.competitionLoaded());
    });
}

void MainWindow::applyEnabling()
{
    // menuEnabling derives everything from the session's inputs. Every recorded action, submenus
    // included, gets its enabled and visible state from it.
    const MenuEnabling enabling = menuEnabling(m_session.menuInputs());
    for (const auto& [command, action] : m_actions) {
        action->setEnabled(enabling.isEnabled(command));
        action->setVisible(enabling.isVisible(command));
    }
    // The cast relies on the constructor having installed a DefaultMenuBar. The competition menu
    // is bold only while menuEnabling says it is the default.
    static_cast<DefaultMenuBar*>(menuBar())->setDefaultMenu(
        enabling.competitionIsDefault ? action(MenuCommand::CompetitionMenu) : nullptr);
    // Landing1 must be in the menu tree, since action() returns null otherwise. Its caption
    // changes with the state.
    action(MenuCommand::Landing1)->setText(enabling.landing1Caption);
    for (QPushButton* button : m_routeButtons)
        button->setEnabled(enabling.routeButtonsEnabled);
    // Only the selected route's mark shows the route colour; the others take the window's button
    // colour.
    for (int route = 1; route <= 4; ++route) {
        QPalette palette = m_routeMarks[route - 1]->palette();
        palette.setColor(QPalette::Window, route == m_session.selectedRoute ? routeColour(route)
                                                                            : this->palette().color(QPalette::Button));
        m_routeMarks[route - 1]->setPalette(palette);
    }
}

void MainWindow::firstActivation()
{
    // The session starts from the last directory kept in the program settings.
    m_session.firstActivation(m_programSettings.lastDir);
    if (m_session.mustQuit)
        return quitForOlderVersion();
    syncCurrentDirectory();
    if (m_session.competitionLoaded())
        activation();
    else
        showNoCompetition();
}

void MainWindow::activation()
{
    // Caption, status path and route captions all come from the session. The session's chosen
    // route is then pressed, which refreshes enabling.
    const ActivationView view = m_session.activationView();
    setWindowTitle(view.caption);
    m_statusPath->setText(view.statusPath);
    for (int route = 1; route <= 4; ++route)
        m_routeButtons[route - 1]->setText(view.routeButtons[route - 1]);
    pressRoute(view.routeToPress);
}

void MainWindow::pressRoute(int route)
{
    // Any results panel is hidden. If the session refuses the route, the window falls back to the
    // no-competition view.
    m_results->hide();
    if (!m_session.selectRoute(route))
        showNoCompetition();
    else
        applyEnabling();
}

void MainWindow::showNoCompetition()
{
    m_statusPath->setText(kStatusPathPrefix + QDir::toNativeSeparators(m_session.currentDirectory()));
    applyEnabling();
}

CommandContext MainWindow::commandContext()
{
    // Built afresh on each call, so handlers see the current session, dialogs and progress.
    return {m_session, m_competition, *m_dialogs, m_progress, m_programSettings, windowProcessWait()};
}

bool MainWindow::runsItself(MenuCommand command)
{
    switch (command) {
    case MenuCommand::Open:
    case MenuCommand::New:
    case MenuCommand::RenameCompetition:
    case MenuCommand::OfficialsStaff:
    case MenuCommand::RouteNumber:
    case MenuCommand::Backups:
    case MenuCommand::Exit:
    case MenuCommand::ConstantsFlightNav:
    case MenuCommand::ConstantsLanding:
    case MenuCommand::Help:
    case MenuCommand::About: return true;
    default: return false;
    }
}

void MainWindow::runCommand(MenuCommand command)
{
    // Long work or the evaluator has its modal dialog up; nothing else
    // starts until it ends.
    if (m_progress.running() || windowProcessWait().waiting())
        return;
    // The progress title is the menu caption without its '&' marks: "&Open" gives "Open". A
    // command without an action gets an empty title.
    if (const QAction* chosen = action(command))
        m_progress.begin(QString(chosen->text()).remove(u'&'));
    else
        m_progress.begin({});
    // Cases that return skip the reload offer and applyEnabling below. Those that break go through
    // both.
    switch (command) {
    case MenuCommand::Open: return beginChoosing(ChooserMode::Open);
    case MenuCommand::New: return beginChoosing(ChooserMode::New);
    case MenuCommand::RenameCompetition: return showHeadingEditor();
    case MenuCommand::OfficialsStaff: return showOfficials();
    case MenuCommand::RouteNumber: return showRouteNumbers();
    case MenuCommand::Backups: return showBackups();
    case MenuCommand::Exit: close(); return;
    case MenuCommand::ConstantsFlightNav: {
        ConstantsWindow window(m_competition, *m_dialogs, QLocale::system(), m_session.resultsCorrection, this);
        window.exec();
        break;
    }
    case MenuCommand::ConstantsLanding: {
        LandingConstantsWindow window(m_competition.settings, *m_dialogs, this);
        window.exec();
        break;
    }
    case MenuCommand::Help: return openHelp();
    case MenuCommand::About: return showAbout();
    default:
        if (const CommandHandler* handler = commandHandler(command)) {
            CommandContext context = commandContext();
            (*handler)(context);
            // A command that stopped on an error may not have closed its dialog.
            m_progress.finish();
        }
        break;
    }
    // If the session offers a reload after a conflict, the window is refreshed from what is loaded
    // afterwards. Otherwise only enabling is refreshed.
    if (m_session.offerReloadAfterConflict()) {
        syncCurrentDirectory();
        if (m_session.competitionLoaded())
            return activation();
        return showNoCompetition();
    }
    applyEnabling();
}

void MainWindow::beginChoosing(ChooserMode mode)
{
    hidePanels();
    // Its numbers belong to the competition being closed; a click on them
    // would store them into the next one.
    m_routeNumberPanel->hide();
    const QString dir = m_session.beginChoosing(mode);
    // Enabling is applied before the chooser appears, so the menus already reflect the choosing
    // state.
    applyEnabling();
    m_chooser->showFor(mode == ChooserMode::New, dir);
    m_statusPath->setText(kStatusPathPrefix + QDir::toNativeSeparators(m_session.currentDirectory()));
    syncCurrentDirectory();
}

void MainWindow::finishChoosing(bool opened)
{
    syncCurrentDirectory();
    if (opened)
        activation();
    else
        showNoCompetition();
}

void MainWindow::hidePanels()
{
    // The route number panel isn't hidden here; beginChoosing hides it on its own.
    m_chooser->hide();
    m_headingPanel->hide();
    m_officials->hide();
    m_results->hide();
}

void MainWindow::backgroundClicked()
{
    hidePanels();
    m_session.results.backgroundClicked();
    // A click on the background also commits pending heading edits.
    m_session.copyHeadingsIfEdited();
}

void MainWindow::showHeadingEditor()
{
    {
        // The blockers keep filling the edits from settings from reaching setHeadingLine as if the
        // user had typed.
        const QSignalBlocker a(m_edNazev), b(m_edNazev1);
        m_edNazev->setText(m_competition.settings.GNazev);
        m_edNazev1->setText(m_competition.settings.GNazev1);
    }
    m_headingPanel->show();
    m_headingPanel->raise();
    m_edNazev->setFocus();
    m_edNazev->selectAll();
}

void MainWindow::showOfficials()
{
    for (const auto& [edit, which] : {std::pair{m_edDirector, Official::Director},
                                      std::pair{m_edJudge, Official::Judge}, std::pair{m_edJury, Official::Jury}}) {
        // As with the headings, loading the current values must not count as an edit.
        const QSignalBlocker blocker(edit);
        edit->setText(m_session.official(which));
    }
    {
        const QSignalBlocker blocker(m_edWeb);
        m_edWeb->setText(m_competition.settings.GWww);
    }
    m_officials->show();
    m_officials->raise();
    m_edDirector->setFocus();
}

void MainWindow::showBackups()
{
    BackupsWindow window(m_competition, *m_dialogs, this);
    window.exec();
    // The settings came back with the tables: captions and route as they were then.
    if (window.restored())
        activation();
}

void MainWindow::showRouteNumbers()
{
    // The panel receives a copy of the four stored numbers; numberChosen writes changes back
    // through the session.
    int numbers[4];
    for (int route = 0; route < 4; ++route)
        numbers[route] = m_competition.settings.GPorCisEt[route];
    m_routeNumberPanel->setNumbers(numbers);
    m_routeNumberPanel->show();
    m_routeNumberPanel->raise();
}

void MainWindow::closeRouteNumbers()
{
    // The panel stays open while checkRouteNumbers refuses the numbers.
    if (checkRouteNumbers(m_competition.settings, *m_dialogs))
        m_routeNumberPanel->hide();
}

// Leaving the first line keeps the panel open for the second line; leaving the second line hides
// it.
void MainWindow::leaveHeading(int line)
{
    m_session.copyHeadingsIfEdited();
    if (line == 1)
        m_headingPanel->hide();
}

// Leaving the jury edit hides the officials panel and, through leaveHeading(1), the heading panel
// as well.
void MainWindow::leaveJury()
{
    m_session.copyHeadingsIfEdited();
    m_officials->hide();
    leaveHeading(1);
}

void MainWindow::openHelp()
{
    const QString manual = manualPath(m_session.paths);
    // An empty path means no manual was found. A false return from the opener means no viewer
    // could show it.
    if (manual.isEmpty())
        m_dialogs->information(kHelpMissing);
    else if (!m_openDocument(QUrl::fromLocalFile(manual)))
        m_dialogs->warning(noManualViewer(manual));
}

void MainWindow::showAbout()
{
    showAboutBox(this);
}

void MainWindow::syncCurrentDirectory()
{
    // File dialogs start in the current directory; a failure is of no consequence.
    QDir::setCurrent(m_session.currentDirectory());
}

void MainWindow::quitForOlderVersion()
{
    // The close is queued to the event loop so the caller finishes first. closeEvent then saves.
    QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // m_closing limits saving to the first close event. Every close is accepted.
    if (!m_closing) {
        m_closing = true;
        m_session.closeProgram(m_programSettings, m_iniPath);
        syncCurrentDirectory();
    }
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Focus lost to another window or to a popup such as a menu doesn't count as leaving an edit.
    // The filter returns false in every case, so events continue unchanged.
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == m_edNazev)
                leaveHeading(0);
            else if (watched == m_edNazev1)
                leaveHeading(1);
            else if (watched == m_edJury)
                leaveJury();
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        // The window sees every key typed into it before its controls do.
        auto* widget = qobject_cast<QWidget*>(watched);
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Only the first delivery counts: an ignored key travels on to the parents.
        const bool firstDelivery =
            watched == QApplication::focusWidget() || (!QApplication::focusWidget() && watched == this);
        // Only single characters typed inside this window count. Each of the three sequences is
        // fed the character, and a completed one clicks its development button from the event
        // loop.
        if (widget && firstDelivery && widget->window() == this && text.size() == 1) {
            for (int i = 0; i < 3; ++i)
                if (m_devSequences[i].feed(text.front()))
                    QTimer::singleShot(0, m_devButtons[i], &QPushButton::click);
        }
    }
    return false;
}

} // namespace rd
