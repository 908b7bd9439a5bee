// The results commands as the menu and the command line run them: the route
// check and the scoring first, then the ranking, the places and the list.
#include "shell/results_flags.h"
#include "review/review_items.h"
#include "workflows/results_workflows.h"

#include "gui_app.h"
#include "reports/tabulate.h"
#include "scoring_route.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// A saved competition: crews 1..4 fly RED and GREEN (crew 4 is a Low Time
// Crew, "Missing" flies RED only); crew 2 is late at TP 03 on RED, crew 3
// circles on GREEN.
class ResultsWorkflows : public ::testing::Test {
protected:
    // Called once for the suite, before any fixture builds reports.
    static void SetUpTestSuite() { ensureGuiApp(); }

    void SetUp() override
    {
        dialogs.inputs.push_back(QStringLiteral("Rally"));
        ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
        // RED is built first; a route resets the competition to the template only while its crew
        // rows are empty.
        red.emplace(c, 1);
        green.emplace(c, 2);
        for (int number = 1; number <= 4; ++number) {
            const QString name = QStringLiteral("Crew %1").arg(number);
            red->addCrew(number, 100 + number, number == 4, 2 * number, name);
            // Crews 1 to 4 already have competitor rows from RED, so GREEN adds only its route
            // rows.
            green->addRouteCrew(number, name, 100 + number, number == 4, 2 * number);
        }
        // Crew 5, "Missing", has PVR 90, plans from 10:10 and flies RED only, so the overall
        // results warn that it is missing on GREEN.
        red->addCrew(5, 90, false, 10, QStringLiteral("Missing"));
        for (int number = 1; number <= 5; ++number)
            red->flyOnTime(number);
        for (int number = 1; number <= 4; ++number)
            green->flyOnTime(number);
        red->passOff(2, kTP3, 12);
        // Crew 3 gets one circling mark at TP 01 on GREEN; on RED, crew 2 is 12 seconds late at TP
        // 03.
        green->setDetail(3, kTP1, cdsED::Kr, 1);
        // One call is enough: settle clears the stale marks of every route, GREEN included.
        red->settle();
        red->enterLandingLetters();
        green->enterLandingLetters();
        ASSERT_TRUE(saveCompetition(c, dialogs));
        dialogs.messages.clear();
    }

    // Every context shares the fixture's state, so whatever one call records is seen by the next.
    CourseContext context() { return {c, dialogs, EvaluatorProgram{}, state}; }

    // The team size is always 2 here, and the default check does nothing.
    std::optional<reports::PreparedReport> overall(OverallKind kind, RouteChoice routes, const ResultsCheck& check = {})
    {
        CourseContext ctx = context();
        OverallRequest request;
        request.kind = kind;
        request.routes = routes;
        request.teamSize = 2;
        return overallResults(ctx, request, progress, check);
    }

    // Collects cell index of each row of a tabulated sheet, for example column 1 for the names.
    static QStringList column(const publishing::ResultSheet& sheet, int index)
    {
        QStringList texts;
        for (const QStringList& row : sheet.rows)
            texts << row.at(index);
        return texts;
    }

    QTemporaryDir tmp;
    Competition c;
    std::optional<ScoringRoute> red, green;
    ScriptedDialogs dialogs;
    CourseState state;
    NoProgress progress;
};

} // namespace

TEST_F(ResultsWorkflows, RouteResultsAreScoredPlacedSavedAndTitledByTheRouteOrder)
{
    // GPorCisEt renumbers the routes, so RED (route 1) is titled as the 2nd route.
    c.settings.GPorCisEt[0] = 2;
    c.settings.GPorCisEt[1] = 1;
    CourseContext ctx = context();
    // A preliminary list with the Low Time Crew category; GUkaz_2_Cat is not set, so all five
    // crews are placed.
    const auto prepared = routeResults(ctx, 1, false, ResultCategory::LowTimeCrew, progress);
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(u'|').toStdString();
    const publishing::ResultSheet sheet = reports::tabulate(prepared->report);
    // Without the Low Time Crew category the choice does not count.
    EXPECT_EQ(sheet.title, QStringLiteral("Preliminary results:  2nd route (RED)."));
    // Crew 2, the only one late, comes last; the others keep an order given by the scoring.
    EXPECT_EQ(column(sheet, 1), (QStringList{"Crew 4", "Crew 3", "Crew 1", "Missing", "Crew 2"}));
    EXPECT_EQ(column(sheet, 0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(c.settings.Gcb[0]);
    // The preliminary list says how many review items wait for a mark.
    auto& report = const_cast<reports::Report&>(prepared->report);
    const reports::ReportObject* note = report.layout().band(reports::BandKind::Title)->object(QStringLiteral("frReviewNote"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text, unreviewedNote(unreviewedCount(c, 1)));

    Competition reopened;
    ASSERT_EQ(openCompetition(reopened, c.dir, dialogs), OpenOutcome::Opened);
    // Row 1 holds crew 2: after reopening from disk it keeps place 5 and 30 penalty points, so the
    // results were saved.
    EXPECT_EQ(reopened.routeCrews(1)[1].Umist, 5);
    EXPECT_EQ(reopened.routeCrews(1)[1].TrbCelk, 30);

    // The on-time take-offs are review items: the official list asks first.
    c.settings.GUkaz_2_Cat = true;
    dialogs.messages.clear();
    // Official with unreviewed items and no answer queued: the question is asked and the list is
    // refused.
    EXPECT_FALSE(routeResults(ctx, 1, true, ResultCategory::LowTimeCrew, progress));
    EXPECT_EQ(dialogs.texts(), QStringList{unreviewedOfficialQuestion(1, unreviewedCount(c, 1))});
    dialogs.answers.push_back(true);
    const auto low = routeResults(ctx, 1, true, ResultCategory::LowTimeCrew, progress);
    ASSERT_TRUE(low);
    const publishing::ResultSheet lowSheet = reports::tabulate(low->report);
    EXPECT_EQ(lowSheet.title, QStringLiteral("Official results:  2nd route (RED) - Low Time Crew."));
    EXPECT_EQ(column(lowSheet, 1), QStringList{"Crew 4"});
    // Only the Low Time Crew is placed now, so crew 2 keeps the place 5 from the earlier run.
    EXPECT_EQ(c.routeCrews(1)[1].Umist, 5) << "a crew of the other category keeps its place";
}

TEST_F(ResultsWorkflows, RouteResultsStopAtAFailedRouteCheckOrARouteNotFlown)
{
    CourseContext ctx = context();
    // Route 3 has no course, so its check fails and its tick Gcb[2] is never set.
    EXPECT_FALSE(routeResults(ctx, 3, true, ResultCategory::Together, progress));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.texts().front().contains(QStringLiteral("Insufficient route data!")));
    EXPECT_FALSE(c.settings.Gcb[2]);

    // Everybody on time on GREEN but crew 3, who circled: flown. Without
    // the circling nobody shows a sign of flight.
    green->setDetail(3, kTP1, cdsED::Kr, 0);
    dialogs.messages.clear();
    // The answer passes the unreviewed question, so the refusal below comes from the not-flown
    // check.
    dialogs.answers.push_back(true); // its on-time take-offs are unreviewed
    EXPECT_FALSE(routeResults(ctx, 2, true, ResultCategory::Together, progress));
    ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error).size(), 1);
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error).front(), QStringLiteral("The GREEN route counts as not flown: no crew has a penalty "
                                                      "that shows a flight.\nIts results are not printed."));
}

TEST_F(ResultsWorkflows, OverallResultsWarnOfMissingCrewsAndRoutesNotFlownAndStillPrint)
{
    green->setDetail(3, kTP1, cdsED::Kr, 0);
    std::vector<int> checked;
    const auto prepared =
        overall(OverallKind::Individuals, {true, true, false, false}, [&](const std::vector<int>& rows) {
            checked = rows;
            for (int row : rows)
                EXPECT_EQ(c.vys[row].Umist, 0) << "the check comes before the places";
        });
    ASSERT_TRUE(prepared);
    const QStringList told = dialogs.texts();
    // Two messages: GREEN counted as not flown, and Missing absent from GREEN; the list is printed
    // anyway.
    ASSERT_EQ(told.size(), 2) << told.join(u'|').toStdString();
    EXPECT_EQ(told[0], QStringLiteral("The GREEN route counts as not flown: its penalties count 0 in these results."));
    EXPECT_TRUE(told[1].contains(QStringLiteral("Missing (GREEN route)")));
    const publishing::ResultSheet sheet = reports::tabulate(prepared->report);
    EXPECT_EQ(sheet.title, QStringLiteral("Official results individuals."));
    EXPECT_EQ(checked.size(), sheet.rows.size());
    EXPECT_EQ(column(sheet, 1).last(), QStringLiteral("Crew 2"));
    // Crew 2 is last, with its 30 penalty points in the last column.
    EXPECT_EQ(sheet.rows.back().last(), QStringLiteral("30"));
}

TEST_F(ResultsWorkflows, CrewsWithoutALandingLetterAreAskedAboutBeforeTheLandingResults)
{
    // Row k-1 holds crew k: crew 3 (row 2) and crew 4 (row 3) lose their GREEN landing letter, but
    // crew 4 has no PVR, so only crew 3 is named.
    c.routeCrews(2).setComputed(2, cdsE::AreaLetter(1), QString());
    c.routeCrews(2).setComputed(3, cdsE::PVR, 0); // no TAS: not flying, not named
    c.routeCrews(2).setComputed(3, cdsE::AreaLetter(1), QString());
    const QString expected = QStringLiteral("These crews have no landing letter; their landings count 0 penalty "
                                            "points:\nGREEN: Crew 3");
    struct Case {
        OverallKind kind;
        bool answer;
        bool printed;
        int asked;
    };
    // Landing answered no is not printed; Individuals answered yes is printed; the trophy list
    // does not ask and is printed.
    const Case cases[] = {{OverallKind::Landing, false, false, 1},
                          {OverallKind::Individuals, true, true, 1},
                          {OverallKind::AirBpTrophy, false, true, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.kind));
        dialogs.messages.clear();
        dialogs.answers = {k.answer};
        EXPECT_EQ(bool(overall(k.kind, {true, true, false, false})), k.printed);
        const QStringList asked = dialogs.texts(ScriptedDialogs::Kind::Question);
        ASSERT_EQ(asked.size(), k.asked);
        if (k.asked) {
            EXPECT_EQ(asked.front(), expected + QStringLiteral("\n\nGo on with the results?"));
        }
    }
    // The command line is not asked: a warning, and the results go on.
    dialogs.messages.clear();
    CourseContext ctx = context();
    OverallRequest request;
    request.kind = OverallKind::Landing;
    request.routes = {false, true, false, false};
    // With askAboutMissingLandings off, the same text comes as a warning and the results go on.
    request.askAboutMissingLandings = false;
    EXPECT_TRUE(overallResults(ctx, request, progress));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Question).isEmpty());
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Warning).contains(expected));
    // Only the ticked routes count.
    dialogs.messages.clear();
    // With only RED ticked, GREEN's missing letters are not looked at.
    EXPECT_TRUE(overall(OverallKind::Landing, {true, false, false, false}));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Question).isEmpty());
}

TEST_F(ResultsWorkflows, RoutesNotTickedPrintEmptyInTheIndividualTrophyAndLandingLists)
{
    for (OverallKind kind : {OverallKind::Individuals, OverallKind::AirBpTrophy, OverallKind::Landing}) {
        const auto prepared = overall(kind, {true, false, false, false});
        ASSERT_TRUE(prepared);
        const publishing::ResultSheet sheet = reports::tabulate(prepared->report);
        const qsizetype red = sheet.headings.indexOf(QStringLiteral("1st route"));
        const qsizetype green = sheet.headings.indexOf(QStringLiteral("2nd route"));
        ASSERT_GE(red, 0) << sheet.headings.join(u'|').toStdString();
        ASSERT_GE(green, 0);
        ASSERT_FALSE(sheet.rows.empty());
        for (const QStringList& row : sheet.rows) {
            // Every row prints a value in the ticked RED column, a 0 included, and leaves the
            // GREEN column empty.
            EXPECT_FALSE(row.at(red).isEmpty()) << "a ticked route prints its 0 too";
            EXPECT_TRUE(row.at(green).isEmpty()) << int(kind) << " " << row.at(green).toStdString();
        }
    }
}

TEST_F(ResultsWorkflows, NoRouteTickedAsksForOneAndTheTrophyIsSpelledRight)
{
    // An empty route choice gives the message kChooseTheRoutes and no report.
    EXPECT_FALSE(overall(OverallKind::AirBpTrophy, {}));
    EXPECT_EQ(dialogs.texts(), QStringList{kChooseTheRoutes});
    dialogs.messages.clear();
    const auto trophy = overall(OverallKind::AirBpTrophy, {true, false, false, false});
    ASSERT_TRUE(trophy);
    EXPECT_EQ(reports::tabulate(trophy->report).title, QStringLiteral("Official results: Air BP Trophy."));
    // Only Gcb[0] is set: 1 + 2·0 = 1.
    EXPECT_EQ(c.settings.Gcb[0] + 2 * c.settings.Gcb[1], 1);
}

TEST_F(ResultsWorkflows, TeamResultsStoreTheTeamSizeAndRefuseOthers)
{
    CourseContext ctx = context();
    OverallRequest request;
    request.kind = OverallKind::Teams;
    request.routes = {true, false, false, false};
    request.teamSize = 4;
    // Size 4 is refused and the stored size stays 2; size 3 is accepted and stored.
    EXPECT_FALSE(overallResults(ctx, request, progress));
    EXPECT_EQ(c.settings.GPocetPosDoDr, 2);
    request.teamSize = 3;
    const auto teams = overallResults(ctx, request, progress);
    ASSERT_TRUE(teams);
    EXPECT_EQ(c.settings.GPocetPosDoDr, 3);
    // Nobody has a team: no team is listed.
    EXPECT_TRUE(reports::tabulate(teams->report).rows.empty());
}

TEST(ResultsFlags, OpeningResultsClearsEveryAskedResultLandingIncluded)
{
    ResultsFlags flags;
    flags.ask(OverallKind::Landing);
    // Asking for the landing results also sets GOfficial.
    EXPECT_TRUE(flags.GOfficial);
    EXPECT_EQ(flags.asked(), std::vector<OverallKind>{OverallKind::Landing});
    // Opening the menu clears the landing result asked for; a later ask lists only itself.
    flags.menuOpened(); // "&Landing" abandoned
    flags.ask(OverallKind::Individuals);
    EXPECT_EQ(flags.asked(), std::vector<OverallKind>{OverallKind::Individuals});
    // A click on the background clears the asked results as well.
    flags.backgroundClicked();
    EXPECT_TRUE(flags.asked().empty());
}
