/*
 * Tests MainWindow on the example competition made by the fixture, with every message going to
 * scripted dialogs. It covers the start-up state, route buttons enabling only their results items,
 * and the route number panel refusing repeated numbers. It also checks the renamed competition
 * reaching the route tables, the help manual messages, the progress dialog blocking commands and
 * holding cancel until the work ends, and the competition menu title while choosing. Opening
 * another competition through the chooser, and closing with the ini written and the competition
 * saved, are covered too. The installation has no background picture, so messagesBut leaves out
 * its warning.
 */
#include "app/main_window.h"

#include "app/background_widget.h"
#include "app/directory_chooser_panel.h"
#include "app/route_number_panel.h"
#include "competition_fixture.h"
#include "gtest_qt.h"
#include "qt_app.h"
#include "windows/scoring/results_commands.h"
#include "windows/scoring/results_route_panel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

using namespace rd;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    // The dialogs are set before the window is shown, so messages from the first activation reach
    // the scripted dialogs. firstActivation is called directly rather than waiting for the window
    // system.
    void SetUp() override
    {
        testApplication();
        dir = inst.makeCompetition("DATA_RallyDesk", "Example");
        window = std::make_unique<MainWindow>(inst.paths, inst.path("bin/rallydesk.ini"));
        window->setDialogs(dialogs);
        window->show();
        window->firstActivation();
        QApplication::processEvents();
    }

    QStringList messagesBut(const QString& ignored) const
    {
        // removeAll drops every copy of the ignored text, not only the first.
        QStringList texts = dialogs.texts();
        texts.removeAll(ignored);
        return texts;
    }

    Installation inst;
    QString dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_F(MainWindowTest, StartsOnTheExampleWithItsRouteSelected)
{
    EXPECT_EQ(window->competition().dir, dir);
    EXPECT_EQ(window->statusPath()->text(), "  Path:  " + dir);
    EXPECT_EQ(window->session().selectedRoute, 1);
    EXPECT_TRUE(window->routeButton(4)->isEnabled());
    // In Qt button text, "&" marks the shortcut letter; the text ends with the route's number.
    EXPECT_EQ(window->routeButton(2)->text(), QStringLiteral("GREE&N route = 2"));
}

TEST_F(MainWindowTest, SelectingGreenLeavesOnlyItsResultsItems)
{
    window->routeButton(2)->click();
    for (int route = 1; route <= 4; ++route) {
        // Only the selected route, route 2, has its preliminary and official items enabled.
        EXPECT_EQ(window->action(preliminaryRouteCommand(route))->isEnabled(), route == 2);
        EXPECT_EQ(window->action(officialRouteCommand(route))->isEnabled(), route == 2);
    }
    EXPECT_FALSE(window->action(MenuCommand::FlightPlansMenu)->isEnabled()); // no course rows yet
    EXPECT_TRUE(window->action(MenuCommand::KmlExport)->isVisible());
    // The KML export item stays visible but is disabled.
    EXPECT_FALSE(window->action(MenuCommand::KmlExport)->isEnabled());
}

TEST_F(MainWindowTest, RepeatedRouteNumbersKeepThePanelOpen)
{
    window->runCommand(MenuCommand::RouteNumber);
    RouteNumberPanel* panel = window->routeNumberPanel();
    ASSERT_TRUE(panel->isVisible());
    // With {1,1,1,2}, route 2's button already shows 1 before closing, because each chosen number
    // is taken at once. Closing then gives two errors and the panel stays open.
    const int numbers[] = {1, 1, 1, 2};
    for (int route = 1; route <= 4; ++route)
        emit panel->numberChosen(route, numbers[route - 1]);
    EXPECT_EQ(window->routeButton(2)->text(), QStringLiteral("GREE&N route = 1"));
    emit panel->closeClicked();
    EXPECT_EQ(messagesBut(kPictureMissing), QStringList(2, QStringLiteral("Wrong route number.")));
    EXPECT_TRUE(panel->isVisible());

    dialogs.messages.clear();
    // Distinct numbers {2,1,3,4} let the panel close without a message.
    const int fixed[] = {2, 1, 3, 4};
    for (int route = 1; route <= 4; ++route)
        emit panel->numberChosen(route, fixed[route - 1]);
    emit panel->closeClicked();
    EXPECT_TRUE(messagesBut(kPictureMissing).isEmpty());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(MainWindowTest, RenamedCompetitionReachesTheRouteTablesOnABackgroundClick)
{
    window->runCommand(MenuCommand::RenameCompetition);
    QLineEdit* name = window->headingEditor(0);
    ASSERT_TRUE(name->isVisible());
    name->setText(QStringLiteral("Rally Cup 2026"));
    EXPECT_EQ(window->competition().settings.GNazev, QStringLiteral("Rally Cup 2026"));
    // A click on the background ends the editing; the new name is then copied into crew index 10
    // of every route.
    QTest::mouseClick(window->centralWidget(), Qt::LeftButton, {}, QPoint(700, 600));
    EXPECT_FALSE(name->isVisible());
    for (int route = 1; route <= 4; ++route)
        EXPECT_EQ(window->competition().routeCrews(route)[10].heading.Nazev, QStringLiteral("Rally Cup 2026"));
}

TEST_F(MainWindowTest, MissingPictureIsWarnedOfOnceAndMissingManualIsExplained)
{
    // The window is repainted several times, yet the missing picture is warned of only once.
    for (int i = 0; i < 5; ++i) {
        window->centralWidget()->repaint();
        QApplication::processEvents();
    }
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning).count(kPictureMissing), 1);
    EXPECT_EQ(dialogs.texts().count(kPictureMissing), 1);
    // The installation has no manual, so Help reports kHelpMissing.
    window->runCommand(MenuCommand::Help);
    EXPECT_EQ(dialogs.texts().count(kHelpMissing), 1);
}

TEST_F(MainWindowTest, ManualWithNoViewerNamesTheFile)
{
    // An empty file at the manual's path is enough for Help to find it.
    QDir(inst.root.path()).mkpath(QStringLiteral("Manual_RallyDesk"));
    const QString manual = inst.path(QStringLiteral("Manual_RallyDesk/Manual RallyDesk.pdf"));
    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QUrl asked;
    bool viewerFound = false;
    // The lambda records the URL asked for and returns viewerFound. It captures by reference, so
    // setting viewerFound later changes what the next call returns.
    window->setDocumentOpener([&](const QUrl& url) {
        asked = url;
        return viewerFound;
    });
    dialogs.messages.clear();

    window->runCommand(MenuCommand::Help);
    EXPECT_EQ(asked, QUrl::fromLocalFile(manual));
    const QStringList warnings = dialogs.texts(ScriptedDialogs::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("No viewer for PDF files")));
    EXPECT_TRUE(warnings[0].contains(manual));
    EXPECT_FALSE(dialogs.texts().contains(kHelpMissing));

    dialogs.messages.clear();
    viewerFound = true;
    window->runCommand(MenuCommand::Help);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MainWindowTest, NoCommandStartsWhileWorkRunsAndCancelHoldsUntilTheWorkEnds)
{
    DialogProgress& progress = window->progress();
    // A show delay of 0 makes the dialog appear at the first step.
    progress.setShowDelay(0);
    progress.begin(QStringLiteral("Flight plans"));
    progress.start(40);
    // crewStep returns whether the work was cancelled: false here, true after the Cancel click.
    EXPECT_FALSE(progress.crewStep(1, 40, QStringLiteral("Novak")));
    ASSERT_NE(progress.dialog(), nullptr);
    EXPECT_TRUE(progress.dialog()->isVisible());
    EXPECT_EQ(progress.dialog()->labelText(), QStringLiteral("Crew 1 of 40: Novak"));
    EXPECT_EQ(progress.dialog()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(progress.dialog()->windowTitle(), QStringLiteral("Flight plans"));

    // A menu item chosen in the middle of the work does nothing.
    const int before = window->statusPath()->text().size();
    QAction* open = window->action(MenuCommand::Open);
    ASSERT_NE(open, nullptr);
    open->trigger();
    EXPECT_TRUE(window->chooserPanel()->isHidden());
    EXPECT_EQ(window->statusPath()->text().size(), before);

    // Clicking the progress dialog's push button cancels the work.
    QTest::mouseClick(progress.dialog()->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_TRUE(progress.cancelled());
    EXPECT_TRUE(progress.crewStep(2, 40, QStringLiteral("Dvorak")));
    progress.finish();
    // The cancel holds across a later phase of the same work; it is reset only when the event loop
    // is idle again.
    progress.start(10); // a later phase of the same work
    EXPECT_TRUE(progress.cancelled());
    progress.finish();
    EXPECT_FALSE(progress.dialog()->isVisible());

    QApplication::processEvents(); // idle again: the next work runs
    EXPECT_FALSE(progress.cancelled());
    open->trigger();
    EXPECT_TRUE(window->chooserPanel()->isVisible());
}

TEST_F(MainWindowTest, CompetitionMenuIsMarkedAsDefaultOnlyWithoutACompetition)
{
    QMenuBar* bar = window->menuBar();
    QAction* competitionMenu = window->action(MenuCommand::CompetitionMenu);
    // The image is a grab of the menu bar's area for the Competition menu, so a change of font
    // shows as a change of pixels.
    auto title = [&] { return bar->grab(bar->actionGeometry(competitionMenu)).toImage(); };
    const QImage open = title();

    window->runCommand(MenuCommand::Open);
    const QImage choosing = title();
    EXPECT_NE(choosing, open);
    // A bold title needs more room, so the grabbed image is wider.
    EXPECT_GT(choosing.width(), open.width()); // a bold title needs more room

    emit window->chooserPanel()->cancelClicked();
    // Cancelling the chooser brings back the plain title.
    EXPECT_EQ(title(), open);
}

TEST_F(MainWindowTest, RouteNumberPanelNeverCarriesNumbersIntoAnotherCompetition)
{
    // The second competition gets numbers {4,3,2,1}, saved to disk inside a block, so its
    // Competition object is gone before the window opens it.
    const QString other = inst.makeCompetition("DATA_RallyDesk", "Other");
    {
        Competition competition;
        ScriptedDialogs quiet;
        ASSERT_EQ(openCompetition(competition, other, quiet), OpenOutcome::Opened);
        const qint16 numbers[] = {4, 3, 2, 1};
        std::copy(std::begin(numbers), std::end(numbers), competition.settings.GPorCisEt);
        ASSERT_TRUE(saveSettings(competition, quiet));
    }
    window->runCommand(MenuCommand::RouteNumber);
    RouteNumberPanel* panel = window->routeNumberPanel();
    ASSERT_TRUE(panel->isVisible());
    // The panel shows the open competition's number for route 1, which is 1.
    EXPECT_EQ(panel->number(1), 1);

    window->runCommand(MenuCommand::Open);
    EXPECT_FALSE(panel->isVisible());
    // chooserDirectoryChanged selects the other folder as the list would, and okClicked opens it.
    window->session().chooserDirectoryChanged(other);
    emit window->chooserPanel()->okClicked();
    ASSERT_EQ(window->competition().dir, other);
    EXPECT_FALSE(panel->isVisible());

    window->runCommand(MenuCommand::RouteNumber);
    // The panel reads the new competition's numbers: 5 - route gives 4, 3, 2 and 1.
    for (int route = 1; route <= 4; ++route)
        EXPECT_EQ(panel->number(route), 5 - route);
    EXPECT_EQ(window->routeButton(1)->text(), QStringLiteral("RE&D route = 4"));
}

TEST_F(MainWindowTest, OpenDisablesEverythingAndCancelComesBack)
{
    window->runCommand(MenuCommand::Open);
    EXPECT_TRUE(window->chooserPanel()->isVisible());
    // While choosing, the route buttons and menus are disabled; only Exit stays enabled.
    EXPECT_FALSE(window->action(MenuCommand::ConstantsMenu)->isEnabled());
    EXPECT_FALSE(window->routeButton(1)->isEnabled());
    EXPECT_TRUE(window->action(MenuCommand::Exit)->isEnabled());
    emit window->chooserPanel()->cancelClicked();
    EXPECT_FALSE(window->chooserPanel()->isVisible());
    EXPECT_TRUE(window->action(MenuCommand::ConstantsMenu)->isEnabled());
    // Cancelling keeps route 1 selected.
    EXPECT_EQ(window->session().selectedRoute, 1);
}

TEST_F(MainWindowTest, OpenByClickingAFolderAndPressingEnter)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString other = inst.makeCompetition("DATA_RallyDesk", "Other");
    window->runCommand(MenuCommand::Open);
    auto* tree = window->chooserPanel()->findChild<QTreeView*>();
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    // The test waits up to 10 s until the folder's row has a visible rectangle, meaning the model
    // has loaded it. The index is looked up by the cleaned path, the same form used for the click.
    QTRY_VERIFY_WITH_TIMEOUT(tree->visualRect(model->index(QDir::cleanPath(other))).isValid(), 10000);
    QApplication::processEvents();

    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualRect(model->index(QDir::cleanPath(other))).center());
    // After the click, the focus is on the chooser's OK button, so Return opens the folder.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(window->chooserPanel()->isVisible());
    EXPECT_EQ(window->competition().dir, other);
    EXPECT_TRUE(window->action(MenuCommand::ConstantsMenu)->isEnabled());
}

TEST_F(MainWindowTest, ClosingWritesTheIniAndSavesTheCompetition)
{
    // The change is held in memory only; closing must save it and write the last directory into
    // the ini.
    window->competition().settings.GTrbLate = 321;
    window->close();
    EXPECT_EQ(readProgramSettings(inst.path("bin/rallydesk.ini"), "/").lastDir, dir);
    Competition reopened;
    ScriptedDialogs quiet;
    ASSERT_EQ(openCompetition(reopened, dir, quiet), OpenOutcome::Opened);
    EXPECT_EQ(reopened.settings.GTrbLate, 321);
}

TEST_F(MainWindowTest, EnterMovesOnLikeTabAndLeavingTheNameCopiesIt)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->runCommand(MenuCommand::RenameCompetition);
    QLineEdit* name = window->headingEditor(0);
    // Renaming gives the first heading editor the focus at once.
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClicks(name, "Spring Rally");
    // Return moves on to the next editor as Tab would; leaving the name copies it into the first
    // crew of route 3.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(window->headingEditor(1)->hasFocus());
    EXPECT_EQ(window->competition().routeCrews(3)[0].heading.Nazev, QStringLiteral("Spring Rally"));
}

TEST_F(MainWindowTest, ResultsItemsShowTheirPanelInsideTheWindowAndRouteButtonsHideIt)
{
    // The results commands are registered before OfficialLanding runs.
    registerResultsCommands();
    window->runCommand(MenuCommand::OfficialLanding);
    QWidget* panel = window->resultsCommands()->routePanel();
    EXPECT_TRUE(panel->isVisible());
    // The landing item sets GLnd in the session's results.
    EXPECT_TRUE(window->session().results.GLnd);
    // Clicking a route button hides the results panel.
    window->routeButton(2)->click();
    EXPECT_FALSE(panel->isVisible());

    // Opening "R&esults" forgets an abandoned "&Landing".
    window->runCommand(MenuCommand::OfficialLanding);
    // Opening the results menu after the abandoned landing item hides the panel and empties the
    // asked list.
    window->runCommand(MenuCommand::ResultsMenu);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(window->session().results.asked().empty());
}
