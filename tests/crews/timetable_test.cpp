// Crews' timetables: the wind triangle, leg times in whole seconds, planned
// times, and when a crew's rows of the points are made anew.
#include "crews/timetable.h"

#include "crews/wind_triangle.h"
#include "cancelling_progress.h"
#include "crews_fixture.h"
#include "workflows/crew_workflows.h"

using namespace rd;

TEST(WindTriangle, HeadingAndGroundSpeed)
{
    struct Case {
        int track, windFrom, windSpeed, tas;
        bool solved;
        int heading;
        double ground;
    };
    // In the second case, a 20 kt wind from 90 against track 0 at 100 kt needs a correction of
    // asin(20/100) = 11.54 degrees. The heading rounds to 12, and the ground speed is 100 * cos
    // 11.54 = 97.98.
    const Case cases[] = {
        {90, 90, 20, 100, true, 90, 80.0},    // head wind
        {0, 90, 20, 100, true, 12, 97.98},    // correction +11.54 degrees
        {270, 90, 20, 100, true, 270, 120.0}, // tail wind
        {0, 90, 150, 100, false, 0, 0},       // a crosswind the airspeed cannot hold
        {0, 0, 100, 100, false, 0, 0},        // head wind as strong as the airspeed
        {90, 0, 0, 0, false, 0, 0},           // no airspeed
    };
    // Every unsolved case expects heading 0 and ground speed 0, so a failed triangle must leave
    // both at zero.
    for (const Case& k : cases) {
        const LegSolution leg = windTriangle(k.track, k.windFrom, k.windSpeed, k.tas);
        EXPECT_EQ(leg.solved, k.solved) << k.track << "/" << k.windSpeed;
        EXPECT_EQ(leg.heading, k.heading) << k.track << "/" << k.windSpeed;
        EXPECT_NEAR(leg.groundSpeed, k.ground, 0.01) << k.track << "/" << k.windSpeed;
    }
}

TEST(WindTriangle, LegTimesRoundToWholeSecondsFromTheNearestMillisecond)
{
    // 10.4996 s is first taken to the nearest millisecond, 10.500, which then rounds up to 11,
    // while 10.499 stays 10. The result is in days, hence the factor 86400.
    const std::pair<double, int> cases[] = {{10.5, 11}, {10.499, 10}, {10.4996, 11}, {10.0, 10}, {59.7, 60}};
    for (const auto& [seconds, whole] : cases)
        EXPECT_NEAR(roundToWholeSeconds(seconds * kOneSecond) * 86400.0, double(whole), 1e-6) << seconds;
}

namespace {

// numberedCrew writes route 1's starting-list fields directly, so VypCasyN can run without a
// starting-list calculation first.
class Timetable : public CrewsFixture {
protected:
    // A crew numbered `number` taking off at 10:00, 10 minutes to SP, with the wind 90/20.
    int numberedCrew(const QString& name, int number, int tas = 100)
    {
        const int row = addCrew(name, QStringLiteral("OK-%1").arg(number), tas);
        c.jm.setComputed(row, cdsJm::PorStN(1), number);
        c.jm.setComputed(row, cdsJm::CasStN(1), hm(10, 0));
        c.jm.setComputed(row, cdsJm::SkupN(1), 1);
        c.jm.setComputed(row, cdsJm::SmerVN(1), 90);
        c.jm.setComputed(row, cdsJm::SilaVN(1), 20);
        c.jm.setComputed(row, cdsJm::CasNaVBTN(1), 10 * kOneMinute);
        return row;
    }
    TimetableOutcome compute()
    {
        NoProgress progress;
        return VypCasyN(c, 1, dialogs, progress);
    }
    // points collects the crew's route 1 detail rows by starting number, in the order detailRowsOf
    // returns them.
    std::vector<RouteDetailRecord> points(int porSt) const
    {
        std::vector<RouteDetailRecord> out;
        for (int row : c.detailRowsOf(1, porSt))
            out.push_back(c.routeDetails(1)[row]);
        return out;
    }
};

} // namespace

TEST_F(Timetable, PlannedTimesOverEveryPoint)
{
    numberedCrew("A", 1);
    addRouteOfLegs(1, {{20.0, 90}, {10.0, 90}});
    // Wind 90/20 on track 90 gives a ground speed of 80 kt, from which every leg time below
    // follows.
    c.settings.GDekl = 5;
    c.markStale(Stale::Timetable, 1);
    const TimetableOutcome outcome = compute();
    ASSERT_TRUE(outcome.computed) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(outcome.crewsWithNewRows, 1);
    const auto p = points(1);
    ASSERT_EQ(p.size(), 7u);                       // T/O, T/O, SP, TP, FP, LND, LND
    EXPECT_EQ(formatHms(p[2].CasV), "10:10:00");   // SP: take-off + time to SP
    EXPECT_EQ(formatHms(p[3].CasNaUs), "0:15:00"); // 20 NM at 80 kt
    EXPECT_EQ(formatHms(p[3].CasV), "10:25:00");
    // The second leg, 10 NM at 80 kt, takes 7:30. FP is passed at 10:25:00 + 7:30 = 10:32:30, and
    // CasNaCPZero counts the same 32:30 from take-off.
    EXPECT_EQ(formatHms(p[4].CasV), "10:32:30");
    EXPECT_EQ(formatHms(p[4].CasNaCPZero), "0:32:30");
    EXPECT_EQ(formatHms(p[5].CasV), "10:52:30"); // landing: FP + time after FP
    EXPECT_EQ(formatHms(p[5].CasLndV), "10:52:30");
    EXPECT_EQ(p[3].KM, 85); // heading less the variation
    EXPECT_DOUBLE_EQ(p[3].TR, 80.0);
    EXPECT_DOUBLE_EQ(p[4].SumNM, 30.0);
    EXPECT_EQ(p[3].KlicCis6, 4);
    EXPECT_EQ(c.settings.GDelkaTr[0], 31);
    // A completed computation clears the Timetable stale mark set just before it.
    EXPECT_FALSE(c.isStale(Stale::Timetable, 1));
    // The crew row is found by its starting number.
    EXPECT_EQ(c.routeCrews(1)[0].Jmeno, "A");
    EXPECT_TRUE(c.routeCrews(1)[0].Tisk);
}

TEST_F(Timetable, VariationMayLeaveAHeadingBelowZero)
{
    const int row = numberedCrew("A", 1);
    c.jm.setComputed(row, cdsJm::SilaVN(1), 0);
    addRouteOfLegs(1, {{10.0, 2}});
    c.settings.GDekl = 5;
    ASSERT_TRUE(compute().computed);
    // With no wind the heading equals the track, 2. Less GDekl 5 it becomes -3; it is not wrapped
    // into 0..359.
    EXPECT_EQ(points(1)[3].KM, -3);
}

TEST_F(Timetable, TouchAndGoTimeCountsIntoTheLegToTheIntermediateStart)
{
    const int row = numberedCrew("A", 1);
    c.jm.setComputed(row, cdsJm::SilaVN(1), 0);
    c.jm.setComputed(row, cdsJm::CasTaGN(1), 5 * kOneMinute);
    c.settings.GDvePrist = true;
    addCourse(1, {{1, 0, "T/O"},
                  {1, 0, "T/O"},
                  {2, 0, "SP"},
                  {6, 1, "iFP", 10.0, 90},
                  {7, 2, "iSP", 10.0, 90},
                  {5, 3, "FP", 10.0, 90},
                  {8, 4, "LND"},
                  {8, 4, "LND"}});
    ASSERT_TRUE(compute().computed);
    const auto p = points(1);
    // At 100 kt without wind each 10 NM leg takes 6:00. The leg into iSP adds CasTaGN's 5 minutes,
    // giving 11:00, so FP is passed at 10:10 + 6 + 11 + 6 = 10:33.
    EXPECT_EQ(formatHms(p[3].CasNaUs), "0:06:00");
    EXPECT_EQ(formatHms(p[4].CasNaUs), "0:11:00");
    EXPECT_EQ(formatHms(p[5].CasV), "10:33:00");
}

TEST_F(Timetable, LegsWithoutSolutionAreNamedAndFlownAtZero)
{
    const int row = numberedCrew("A", 1);
    c.jm.setComputed(row, cdsJm::SmerVN(1), 0);
    c.jm.setComputed(row, cdsJm::SilaVN(1), 150);
    // A 150 kt wind from 0 against 100 kt: the first leg, track 90, is a crosswind the airspeed
    // cannot hold; the second, track 180, runs with the wind.
    addRouteOfLegs(1, {{10.0, 90}, {10.0, 180}});
    const TimetableOutcome outcome = compute();
    ASSERT_TRUE(outcome.computed);
    ASSERT_EQ(outcome.legsWithoutSolution.size(), 1u); // the first leg: across the wind
    EXPECT_EQ(outcome.legsWithoutSolution[0].leg, 1);
    const auto p = points(1);
    // The unsolved leg is stored with time, ground speed and heading of 0. The computation still
    // succeeds and names the leg by number in legsWithoutSolution.
    EXPECT_EQ(p[3].CasNaUs, 0);
    EXPECT_EQ(p[3].TR, 0);
    EXPECT_EQ(p[3].KM, 0);
    EXPECT_GT(p[4].TR, 0); // tail wind
}

TEST_F(Timetable, StoredResultsSurviveNewCrewsAndMovedPointsAndAreAskedForWhenThePointsChange)
{
    numberedCrew("A", 1);
    addRouteOfLegs(1, {{20.0, 90}});
    ASSERT_TRUE(compute().computed);
    // passageOfA reads CasA of A's fourth detail row. The test sets it by hand as a passage time
    // that recomputation must keep.
    const auto passageOfA = [&] { return formatHms(c.routeDetails(1)[c.detailRowsOf(1, 1)[3]].CasA); };
    c.routeDetails(1).setComputed(c.detailRowsOf(1, 1)[3], cdsED::CasA, hm(10, 26));
    // Setting A's wind to 0 changes its leg times, yet the rows are updated in place: no crew gets
    // new rows, no question is asked and CasA survives.
    c.jm.setComputed(0, cdsJm::SilaVN(1), 0);
    TimetableOutcome outcome = compute();
    ASSERT_TRUE(outcome.computed);
    EXPECT_EQ(outcome.crewsWithNewRows, 0);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(passageOfA(), "10:26:00");

    // A crew added late gets its rows; nobody is asked, A keeps its passage.
    numberedCrew("B", 2);
    outcome = compute();
    ASSERT_TRUE(outcome.computed);
    EXPECT_EQ(outcome.crewsWithNewRows, 1);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(points(2).size(), 6u);
    EXPECT_EQ(passageOfA(), "10:26:00");

    // A moved point keeps every row and marks the evaluation stale.
    const int tp = c.courseRowsOf(1)[3];
    // Moving TP's latitude keeps the sequence of points. Rows are kept, and only the Evaluation
    // stale mark is set.
    c.trat.setComputed(tp, cdsTrat::Latit, 50.5);
    EXPECT_TRUE(c.isStale(Stale::Evaluation, 1));
    ASSERT_TRUE(compute().computed);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(passageOfA(), "10:26:00");

    // Another sequence of points: only the crews with results are named; "no" keeps everything.
    const int fp = c.courseRowsOf(1)[4];
    // Turning row 4 into a turn point changes the sequence, which needs new rows. One question
    // names only A, the crew with results, and the computation stops with A's passage kept.
    c.trat.setComputed(fp, cdsTrat::CisMi, int(kTurnPoint));
    outcome = compute();
    EXPECT_FALSE(outcome.computed);
    ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Question).size(), 1);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Question).front().contains("1 (A): passage times"));
    EXPECT_FALSE(dialogs.texts(ScriptedDialogs::Kind::Question).front().contains("(B)"));
    EXPECT_EQ(passageOfA(), "10:26:00");

    // Answering yes rebuilds the rows of both crews, 6 each, and A's passage time is lost.
    dialogs.answers.push_back(true);
    outcome = compute();
    ASSERT_TRUE(outcome.computed);
    EXPECT_EQ(outcome.crewsWithNewRows, 2);
    EXPECT_EQ(c.routeDetails(1).rowCount(), 2 * 6);
    EXPECT_EQ(passageOfA(), "0:00:00");
}

TEST_F(Timetable, RouteWithoutStartingListOrCourseIsRefused)
{
    addCrew("A", "OK-A", 100);
    // First with neither a starting list nor a course, then with a course only, the computation is
    // refused with one error each time.
    EXPECT_FALSE(compute().computed);
    addRouteOfLegs(1, {{20.0, 90}});
    EXPECT_FALSE(compute().computed);
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error).size(), 2);
    EXPECT_TRUE(dialogs.texts().back().contains("no starting list"));
}

TEST_F(Timetable, SummarySaysWhatWasComputed)
{
    const int a = addCrew("A", "OK-A", 100);
    // Only A holds a number on route 2; the reserve has none, so the summary counts 1 crew.
    c.jm.setComputed(a, cdsJm::PorStN(2), 1);
    addCrew("Reserve", "OK-R", 0);
    TimetableOutcome outcome;
    outcome.computed = true;
    // With no crew given new rows and no unsolved legs, the summary says every row was updated in
    // place.
    EXPECT_EQ(timetableSummary(c, 2, outcome),
              "The timetable of the GREEN route is computed for 1 crews, every crew's rows updated in place.");
    outcome.crewsWithNewRows = 1;
    outcome.legsWithoutSolution = {{1, 2, "TP1"}};
    const QString text = timetableSummary(c, 2, outcome);
    EXPECT_TRUE(text.contains("made anew for 1 of them")) << text.toStdString();
    EXPECT_TRUE(text.contains("No wind-triangle solution")) << text.toStdString();
}

TEST_F(Timetable, CancelInTheMiddleKeepsEveryCrewsTimetableAsItWas)
{
    numberedCrew("A", 1);
    numberedCrew("B", 2);
    numberedCrew("C", 3);
    addRouteOfLegs(1, {{20.0, 90}});
    ASSERT_TRUE(compute().computed);
    const QString before = formatHms(points(1)[3].CasV);
    for (int row = 0; row < 3; ++row)
        c.jm.setComputed(row, cdsJm::SilaVN(1), 0); // every leg time changes
    c.markStale(Stale::Timetable, 1);

    // The progress cancels once B's step is reported, after A was already computed. The rollback
    // restores A's old times, keeps the Timetable stale mark and shows no dialog.
    CancellingProgress progress(2);
    EXPECT_FALSE(VypCasyN(c, 1, dialogs, progress).computed);
    EXPECT_EQ(progress.steps, QStringList({"Crew 1 of 3: A", "Crew 2 of 3: B"}));
    EXPECT_EQ(formatHms(points(1)[3].CasV), before); // crew A was done, then rolled back
    EXPECT_TRUE(c.isStale(Stale::Timetable, 1));
    EXPECT_TRUE(dialogs.messages.empty());
}
