// The results panels and the results check window driven as an organiser
// would: menu item, ticks, OK, category, the list shown.
#include "models/table_model.h"
#include "reports/tabulate.h"
#include "scoring/results_table.h"
#include "scoring_route.h"
#include "shell/session.h"
#include "windows/scoring/category_panel.h"
#include "windows/scoring/publish_command.h"
#include "windows/scoring/results_check_window.h"
#include "windows/scoring/results_commands.h"
#include "windows/scoring/results_route_panel.h"

#include "qt_app.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Crews 1..4 on RED, crew 4 a Low Time Crew; crew 2 late at TP 03.
class ResultsWindows : public ::testing::Test {
protected:
    // Called once before any test of the suite, so the application the panels and windows need is
    // there before SetUp builds them.
    static void SetUpTestSuite() { testApplication(); }

    void SetUp() override
    {
        // Queued before createCompetition so that its input prompt has an answer; the scripted
        // dialogs hand out queued inputs in order.
        dialogs.inputs.push_back(QStringLiteral("Rally"));
        ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
        // The route is optional because ScoringRoute keeps a reference to c and can only be built
        // once the competition has been created.
        route.emplace(c);
        for (int number = 1; number <= 4; ++number) {
            // Crew n gets PVR 100+n, is a Low Time Crew only when n is 4, and plans from 10:00
            // plus 2n minutes; for example, crew 3 has PVR 103 and plans from 10:06.
            route->addCrew(number, 100 + number, number == 4, 2 * number);
            route->flyOnTime(number);
        }
        // After every crew flew on plan, crew 2 alone is put 12 seconds off at TP 03, so it is the
        // only crew with a timing deviation.
        route->passOff(2, kTP3, 12);
        // Clears the stale course and timetable marks so the results run on these rows as they
        // stand instead of recomputing them.
        route->settle();
        route->enterLandingLetters();
        // The competition is saved before any command runs; the messages from set-up are then
        // dropped so each test's dialog checks see only its own.
        ASSERT_TRUE(saveCompetition(c, dialogs));
        dialogs.messages.clear();
        // The two callbacks below stand in for the report and check windows, so the tests assert
        // on shown, rowsShown and checkedRows instead of on opened windows.
        panels = new ResultsCommands(&host);
        panels->showReport = [this](const reports::PreparedReport& prepared, const QString& caption) {
            // Records the caption joined to the tabulated title, for example "Individual results:
            // Official results individuals.", and then the row count of the prepared report.
            shown << caption + QStringLiteral(": ") + reports::tabulate(prepared.report).title;
            rowsShown = int(prepared.rows->rowCount());
        };
        // Only counts the rows handed over and appends "check" to shown, so a test can tell from
        // the order in shown that the check ran before the list.
        panels->showCheck = [this](Competition&, const std::vector<int>& rows, UserDialogs&) {
            checkedRows = int(rows.size());
            shown << QStringLiteral("check");
        };
    }

    // Built fresh on each call from the fixture's members, so every command in a test shares one
    // session, competition, dialogs and settings.
    CommandContext command() { return {session, c, dialogs, progress, programSettings, wait}; }

    BlockingWait wait;
    QTemporaryDir tmp;
    Competition c;
    std::optional<ScoringRoute> route;
    ScriptedDialogs dialogs;
    // Declared after c and dialogs, which it is built from; members are initialised in declaration
    // order.
    Session session{c, dialogs, ProgramPaths{}};
    NoProgress progress;
    ProgramSettings programSettings;
    QWidget host;
    ResultsCommands* panels = nullptr;
    QStringList shown;
    // Starts at -1 and stays there until a callback runs, so a test can tell "never shown" from an
    // empty list.
    int rowsShown = -1;
    int checkedRows = -1;
};

} // namespace

TEST_F(ResultsWindows, IndividualsAskForARouteThenPrintOverTheTickedOnes)
{
    // The host is shown so that isVisible on the panels reflects whether a command opened them.
    host.show();
    CommandContext ctx = command();
    // A tick for the third route left in the settings; the checks below show that the panel does
    // not offer it and that OK writes the first route's tick.
    c.settings.Gcb[2] = true;
    panels->overallCommand(ctx, OverallKind::Individuals);
    ResultsRoutePanel* panel = panels->routePanel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->routeBox(3)->isChecked()) << "nothing confirmed yet: no route offered";
    EXPECT_FALSE(panel->teamSizeButton(2)->isEnabled());
    // Asking for the individual results sets GSolo in the session before anything runs; the run
    // clears it again.
    EXPECT_TRUE(session.results.GSolo);

    // OK with no route ticked is refused: the message appears, the panel stays open and no report
    // is shown.
    QTest::mouseClick(panel->okButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{"Choose the route(s)!"});
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(shown.isEmpty());

    panel->routeBox(1)->click();
    QTest::mouseClick(panel->okButton(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(shown, QStringList{"Individual results: Official results individuals."});
    // All four crews of RED appear in the individual list.
    EXPECT_EQ(rowsShown, 4);
    EXPECT_TRUE(c.settings.Gcb[0]);
    EXPECT_FALSE(session.results.GSolo) << "the run clears what it was asked";

    // The results check of GOprVysl comes before the list.
    shown.clear();
    // With resultsCorrection on, the check callback runs first; route 1 is still ticked from the
    // last OK, so one click on OK is enough.
    session.resultsCorrection = true;
    panels->overallCommand(ctx, OverallKind::AirBpTrophy);
    QTest::mouseClick(panel->okButton(), Qt::LeftButton);
    EXPECT_EQ(shown, (QStringList{"check", "Air BP Trophy: Official results: Air BP Trophy."}));
    EXPECT_EQ(checkedRows, 4);
}

TEST_F(ResultsWindows, WithTheLowTimeCrewCategoryTheCategoryPanelComesFirst)
{
    host.show();
    c.settings.GUkaz_2_Cat = true;
    CommandContext ctx = command();
    // Route 1 preliminary (false); because GUkaz_2_Cat is set, the category panel opens before any
    // report.
    panels->routeCommand(ctx, 1, false);
    CategoryPanel* category = panels->categoryPanel();
    ASSERT_TRUE(category->isVisible());
    EXPECT_TRUE(category->button(ResultCategory::Together)->isChecked());
    category->button(ResultCategory::LowTimeCrew)->click();
    QTest::mouseClick(category->okButton(), Qt::LeftButton);
    EXPECT_FALSE(category->isVisible());
    // Only crew 4 is a Low Time Crew, so one row is listed.
    EXPECT_EQ(shown, QStringList{"Results of the RED route: Preliminary results:  1st route (RED) - Low Time Crew."});
    EXPECT_EQ(rowsShown, 1);

    // The choice is kept for the next results; the team sizes count for teams.
    shown.clear();
    panels->overallCommand(ctx, OverallKind::Teams);
    ResultsRoutePanel* panel = panels->routePanel();
    // Unlike the individual list, the team list enables the team size buttons.
    EXPECT_TRUE(panel->teamSizeButton(3)->isEnabled());
    panel->teamSizeButton(3)->click();
    panel->routeBox(1)->click();
    QTest::mouseClick(panel->okButton(), Qt::LeftButton);
    // The category panel opens again after the route panel, because GUkaz_2_Cat is still set, and
    // it still has Low Time Crew chosen from the first run.
    ASSERT_TRUE(category->isVisible());
    EXPECT_TRUE(category->button(ResultCategory::LowTimeCrew)->isChecked());
    category->button(ResultCategory::Unlimited)->click();
    QTest::mouseClick(category->okButton(), Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{"Team results: Official results: Team trophy - Unlimited."});
    // The confirmed team size of 3 is written to the settings.
    EXPECT_EQ(c.settings.GPocetPosDoDr, 3);
}

TEST_F(ResultsWindows, ThePanelOffersTheRoutesAndTeamSizeLastConfirmed)
{
    host.show();
    CommandContext ctx = command();
    // The settings start at a team size of 2, so the 3 seen later comes from the confirmed click.
    c.settings.GPocetPosDoDr = 2;
    panels->overallCommand(ctx, OverallKind::Teams);
    ResultsRoutePanel* panel = panels->routePanel();
    panel->routeBox(1)->click();
    panel->teamSizeButton(3)->click();
    QTest::mouseClick(panel->okButton(), Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1);

    // Each next list takes one click: the ticks and the size are still there.
    for (OverallKind kind : {OverallKind::Landing, OverallKind::Individuals, OverallKind::AirBpTrophy}) {
        // Landing, individual and trophy lists keep the route tick and the checked size 3 but
        // disable the size buttons, since only teams use them.
        panels->overallCommand(ctx, kind);
        EXPECT_TRUE(panel->routeBox(1)->isChecked());
        EXPECT_FALSE(panel->routeBox(2)->isChecked());
        EXPECT_TRUE(panel->teamSizeButton(3)->isChecked());
        EXPECT_FALSE(panel->teamSizeButton(3)->isEnabled());
        QTest::mouseClick(panel->okButton(), Qt::LeftButton);
    }
    EXPECT_EQ(shown.size(), 4);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(QLatin1Char('\n')).toStdString();

    // A refused OK (nothing ticked) does not forget the last confirmed choice.
    panels->overallCommand(ctx, OverallKind::Teams);
    panel->routeBox(1)->click();
    // Unticking RED and pressing OK is refused with the route message; menuOpened then closes the
    // panel before it is asked again.
    QTest::mouseClick(panel->okButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{"Choose the route(s)!"});
    panels->menuOpened(ctx);
    panels->overallCommand(ctx, OverallKind::Teams);
    // The panel reopens with the last confirmed choice, RED and size 3, not the refused empty one.
    EXPECT_TRUE(panel->routeBox(1)->isChecked());
    EXPECT_TRUE(panel->teamSizeButton(3)->isEnabled());
    EXPECT_TRUE(panel->teamSizeButton(3)->isChecked());

    // Another competition starts with nothing offered and its own team size.
    session.results.competitionChanged();
    panels->overallCommand(ctx, OverallKind::Individuals);
    EXPECT_FALSE(panel->routeBox(1)->isChecked());
    EXPECT_EQ(panel->teamSize(), c.settings.GPocetPosDoDr);
}

TEST_F(ResultsWindows, AFailedRouteCheckShowsNoPanelAndOpeningTheMenuForgetsTheAskedResults)
{
    host.show();
    c.settings.GUkaz_2_Cat = true;
    CommandContext ctx = command();
    // The route check fails with one message naming GREEN, and no category panel opens even though
    // GUkaz_2_Cat is set.
    panels->routeCommand(ctx, 2, true); // GREEN has no course
    EXPECT_FALSE(panels->categoryPanel()->isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.texts().front().contains(QStringLiteral("The route GREEN")));

    panels->overallCommand(ctx, OverallKind::Landing);
    // Asking for the landing results sets GLnd; opening the menu then hides the route panel and
    // clears every asked result.
    EXPECT_TRUE(session.results.GLnd);
    panels->menuOpened(ctx);
    EXPECT_FALSE(panels->routePanel()->isVisible());
    EXPECT_TRUE(session.results.asked().empty());
}

TEST_F(ResultsWindows, CheckWindowListsTheRowsWithTheFieldsTheRankingReads)
{
    // Fills the overall individual totals over the first route only; rows 0 and 2 of those results
    // are then given to the check window.
    VypVysl(c, {true, false, false, false}, TotalsFor::Individuals);
    ResultsCheckWindow window(c, {0, 2}, dialogs);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Výsledky jednotlivců celkové po vyfiltrování"));
    TableModel* model = window.model();
    // Only the two rows passed are listed, not every crew.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Umist"));
    EXPECT_EQ(model->headerData(model->columnCount() - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Dvoji"));
    // columnOf gives a negative index for a field the window does not show: the landing pass field
    // of the fourth landing is shown and the name is not.
    EXPECT_GE(model->columnOf(cdsVys::SLndPruchodN(4)), 0);
    EXPECT_LT(model->columnOf(cdsVys::Nazev), 0);
    // The cells cannot be edited.
    EXPECT_FALSE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
}

TEST_F(ResultsWindows, PublishDialogTakesTheFolderTypedOrBrowsedTheStateAndTheSeparator)
{
    PublishChoice initial;
    // The folder does not exist yet and its last part has a space in it.
    initial.folder = tmp.filePath(QStringLiteral("Publish/day 1"));
    initial.csvSeparator = u';';
    PublishDialog dialog(initial);
    EXPECT_EQ(QDir::fromNativeSeparators(dialog.folderEdit()->text()), initial.folder);
    EXPECT_FALSE(dialog.officialBox()->isChecked());
    // The separator passed in is selected in the dialog.
    EXPECT_EQ(dialog.choice().csvSeparator, QChar(u';'));

    // The chooser starts at the nearest folder there is; cancelling it keeps the text.
    QString startedAt;
    QString answer;
    dialog.chooseFolder = [&](QWidget*, const QString& start) {
        startedAt = start;
        return answer;
    };
    dialog.browseButton()->click();
    // The chooser opens at tmp.path(), the nearest folder that exists, because neither Publish nor
    // "day 1" is there yet.
    EXPECT_EQ(startedAt, tmp.path());
    // An empty answer counts as cancelled and keeps the typed folder.
    EXPECT_EQ(dialog.choice().folder, initial.folder);
    answer = tmp.filePath(QStringLiteral("web"));
    dialog.browseButton()->click();
    EXPECT_EQ(dialog.choice().folder, answer);

    // A folder of spaces disables Publish; a folder with spaces around it enables it, and choice()
    // trims the spaces to "/srv/web".
    dialog.folderEdit()->setText(QStringLiteral("  "));
    EXPECT_FALSE(dialog.publishButton()->isEnabled()) << "no folder, nothing to publish into";
    dialog.folderEdit()->setText(QStringLiteral(" /srv/web "));
    EXPECT_TRUE(dialog.publishButton()->isEnabled());
    dialog.officialBox()->click();
    // Index 0 of the separator box is the comma.
    dialog.separatorBox()->setCurrentIndex(0);
    const PublishChoice chosen = dialog.choice();
    EXPECT_EQ(chosen.folder, QStringLiteral("/srv/web"));
    EXPECT_TRUE(chosen.official);
    EXPECT_EQ(chosen.csvSeparator, QChar(u','));
}

TEST_F(ResultsWindows, PublishWritesWithTheChosenSeparatorAndKeepsItForTheProgram)
{
    CommandContext ctx = command();
    std::optional<PublishChoice> offered;
    std::optional<PublishChoice> answer;
    QStringList summaries;
    PublishWindows windows;
    // Returning an empty optional means cancelled; the last offered choice is kept so the test can
    // reuse it.
    windows.ask = [&](const PublishChoice& initial) {
        offered = initial;
        return answer;
    };
    windows.showSummary = [&](const QString& text, const QString& folder) { summaries << folder << text; };

    // Cancelled: nothing made, nothing kept.
    publishCommand(ctx, windows);
    ASSERT_TRUE(offered);
    // By default the dialog offers a Publish folder inside the competition folder and a comma;
    // cancelling creates neither the folder nor a summary.
    EXPECT_EQ(offered->folder, QDir(c.dir).filePath(QStringLiteral("Publish")));
    EXPECT_EQ(offered->csvSeparator, QChar(u','));
    EXPECT_FALSE(QFileInfo::exists(offered->folder));
    EXPECT_TRUE(summaries.isEmpty());

    answer = offered;
    answer->official = true;
    answer->csvSeparator = u';';
    publishCommand(ctx, windows);
    // The chosen separator is kept in the program settings.
    EXPECT_EQ(programSettings.csvSeparator, QChar(u';'));
    ASSERT_EQ(summaries.size(), 2);
    // The summary gets the folder and a text starting "Published ".
    EXPECT_EQ(summaries[0], offered->folder);
    EXPECT_TRUE(summaries[1].startsWith(QStringLiteral("Published "))) << summaries[1].toStdString();
    QFile csv(QDir(offered->folder).filePath(QStringLiteral("individuals-together.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString heading = QString::fromUtf8(csv.readLine());
    // The first line of the individual list uses the semicolon and no comma.
    EXPECT_TRUE(heading.contains(u';') && !heading.contains(u',')) << heading.toStdString();
    // Reads index.html, or an empty string if it cannot be opened, so a missing page fails the
    // check instead of throwing.
    const QString index = [&] {
        QFile f(QDir(offered->folder).filePath(QStringLiteral("index.html")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    // "fficial" matches "Official" and "official" alike.
    EXPECT_TRUE(index.contains(QStringLiteral("fficial"))) << "the state chosen is published";

    // The next time offers the separator kept.
    publishCommand(ctx, windows);
    // The next offer starts from the separator kept in the settings.
    EXPECT_EQ(offered->csvSeparator, QChar(u';'));
}
