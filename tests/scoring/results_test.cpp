// Route, individual, landing and team rankings on the sums a scoring left.
#include "results_fixture.h"
#include "scoring/individual_results.h"
#include "scoring/landing_results.h"
#include "scoring/results_table.h"
#include "scoring/route_results.h"
#include "scoring/team_results.h"

#include "common/progress.h"

using namespace rd;

namespace {

// One flag per route in the order RED, GREEN, BLUE, YELLOW, as the tests below read them; a route
// counts in the results only when its flag is set.
const RouteChoice kAllRoutes{true, true, true, true};
// Only RED (route 1) is ticked.
const RouteChoice kRed{true, false, false, false};

// Builds a competitor with an empty registration; with the team left empty the crew belongs to no
// team.
ResultCrew named(const char* name, int pvr = 100, const char* team = "", bool lowTime = false)
{
    return {QString::fromUtf8(name), QString::fromUtf8(team), pvr, lowTime};
}

// Reads the place stored on each route crew row, in the order of the rows given, so a ranking's
// rows can be compared with the expected places position by position.
std::vector<int> routePlaces(const Competition& c, int route, const std::vector<int>& rows)
{
    std::vector<int> places;
    for (int row : rows)
        places.push_back(c.routeCrews(route)[row].Umist);
    return places;
}

// Reads the name of each route crew row, in the order of the rows given.
QStringList routeNames(const Competition& c, int route, const std::vector<int>& rows)
{
    QStringList names;
    for (int row : rows)
        names << c.routeCrews(route)[row].Jmeno;
    return names;
}

} // namespace

// Totals decide first, then the higher airspeed, then the lower timing penalty; crews equal in all
// three share a place, and the next place skips the shared ones. In the third case both totals are
// 50, but Observer's timing is 20 against Late's 50.
TEST(RouteResults, OrderByTotalThenFasterThenLowerTimingAndShareTrueTies)
{
    struct Case {
        const char* what;
        std::vector<std::pair<ResultCrew, Sums>> crews; // in table order
        QStringList order;
        std::vector<int> places;
    };
    const Case cases[] = {
        {"equal in all three share a place, the next after both",
         {{named("C", 100), {.tp = 90}}, {named("A", 100), {.tp = 50}}, {named("B", 100), {.tp = 50}}},
         {"A", "B", "C"},
         {1, 1, 3}},
        {"equal total, the faster first and alone",
         {{named("Slow", 90), {.tp = 50}}, {named("Fast", 120), {.tp = 50}}},
         {"Fast", "Slow"},
         {1, 2}},
        {"equal total and speed, the lower timing penalty first",
         {{named("Late", 100), {.tp = 50}}, {named("Observer", 100), {.tp = 20, .obj = 30}}},
         {"Observer", "Late"},
         {1, 2}},
        {"three tied after a winner",
         {{named("T1"), {.ost = 10}},
          {named("W"), {}},
          {named("T2"), {.ost = 10}},
          {named("T3"), {.ost = 10}},
          {named("Last"), {.ost = 11}}},
         {"W", "T1", "T2", "T3", "Last"},
         {1, 2, 2, 2, 5}},
    };
    // A fresh competition for each case, so no rows from an earlier case are ranked; the trace
    // names the failing case.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ResultsCompetition r;
        for (const auto& [crew, sums] : k.crews)
            r.routeRow(2, crew, sums);
        // Every case is ranked on route 2 (GREEN): the rows come back in ranking order and are
        // then given their places.
        const std::vector<int> rows = routeResultRows(r.c, 2, ResultCategory::Together);
        placeRouteCrews(r.c, 2, rows);
        EXPECT_EQ(routeNames(r.c, 2, rows), k.order);
        EXPECT_EQ(routePlaces(r.c, 2, rows), k.places);
    }
}

// Only low-time crews are ranked here: Low 2 comes before Low 1 because its timing penalty is 20
// against 30. Ten knots, flying at 10, is listed in no category.
TEST(RouteResults, CategoryAndAirspeedChooseTheListedCrewsAndOthersKeepTheirPlace)
{
    ResultsCompetition r;
    r.routeRow(1, named("Unlimited", 100), {.tp = 10});
    r.routeRow(1, named("Low 1", 90, "", true), {.tp = 30});
    r.routeRow(1, named("Low 2", 90, "", true), {.tp = 20});
    r.routeRow(1, named("Ten knots", 10, "", true), {});
    // A place set beforehand on the unlimited crew shows that placing another category does not
    // touch it.
    r.c.routeCrews(1).setComputed(0, cdsE::Umist, 7);

    const std::vector<int> low = routeResultRows(r.c, 1, ResultCategory::LowTimeCrew);
    placeRouteCrews(r.c, 1, low);
    EXPECT_EQ(routeNames(r.c, 1, low), (QStringList{"Low 2", "Low 1"}));
    EXPECT_EQ(routePlaces(r.c, 1, low), (std::vector<int>{1, 2}));
    EXPECT_EQ(r.c.routeCrews(1)[0].Umist, 7);

    EXPECT_EQ(routeNames(r.c, 1, routeResultRows(r.c, 1, ResultCategory::Unlimited)), QStringList{"Unlimited"});
    // Unlimited, Low 1 and Low 2: the crew with airspeed 10 is left out even when both categories
    // are ranked together.
    EXPECT_EQ(routeResultRows(r.c, 1, ResultCategory::Together).size(), 3u);
}

// Anna's RED total is 10+100+200+20+30+40 = 400, and GREEN is 5+10+20 = 35 with landings 30. The
// sums add up to SumTrb 435 and SLnd 40+30 = 70. For the trophy each route's landings come out of
// Trb (400-40 = 360, 35-30 = 5), but SLnd stays 70.
TEST(ResultsTable, TickedRoutesOnlyCountAndTheTrophyLeavesLandingsOut)
{
    ResultsCompetition r;
    r.add(named("Anna", 110, "Aeroklub Brno"),
          {{1, {.tp = 10, .kr = 100, .vys = 200, .obj = 20, .ost = 30, .lnd1 = 40}},
           {2, {.tp = 5, .lnd1 = 10, .lnd2 = 20}},
           {3, {.tp = 1000}}});
    r.add(named("Slow", 8, "Aeroklub Brno"), {{1, {.tp = 1}}, {2, {}}});
    r.add(named("Resting", 0), {});

    // The returned list of missing crews is empty: both crews that take part have a row on each
    // ticked route.
    EXPECT_TRUE(VypVysl(r.c, {true, true, false, false}, TotalsFor::Individuals).empty());
    // Resting has airspeed 0 and gets no result row. Slow, at 8, still gets one.
    ASSERT_EQ(r.c.vys.rowCount(), 2); // the crew without an airspeed takes no part
    const ResultRecord& anna = r.result("Anna");
    EXPECT_EQ(anna.AK, "Aeroklub Brno");
    EXPECT_EQ(anna.E[0].Trb, 400);
    EXPECT_EQ(anna.E[0].TrbPrint, 400);
    EXPECT_EQ(anna.E[1].Lnd, 30);
    EXPECT_EQ(anna.E[1].Lnd2, 20);
    EXPECT_EQ(anna.E[1].Trb, 35);
    EXPECT_EQ(anna.E[2].TP, 0); // BLUE not ticked
    EXPECT_EQ(anna.E[2].Trb, 0);
    EXPECT_EQ(anna.STP, 15);
    EXPECT_EQ(anna.SLnd, 70);
    EXPECT_EQ(anna.SumTrb, 435);
    EXPECT_TRUE(anna.Team);

    // The second call replaces the rows of the first, so the table still holds two.
    VypVysl(r.c, {true, true, false, false}, TotalsFor::AirBpTrophy);
    ASSERT_EQ(r.c.vys.rowCount(), 2); // rebuilt, not appended
    EXPECT_EQ(r.result("Anna").E[0].Trb, 360);
    EXPECT_EQ(r.result("Anna").E[1].Trb, 5);
    EXPECT_EQ(r.result("Anna").SLnd, 70);
    EXPECT_EQ(r.result("Anna").SumTrb, 365);
}

// Two competitors named Novák are matched to their own rows by team. Brno's RED row carries OK-CCC
// while the competitor carries OK-AAA, and it is still found.
TEST(ResultsTable, EachCompetitorFindsItsOwnCrewRowAndAMissingOneIsNamed)
{
    ResultsCompetition r;
    // Two crews of one name, told apart by team; their route rows stand in
    // the other order, and one has a new registration on RED.
    ResultCrew brnoNovak{QStringLiteral("Novák"), QStringLiteral("Brno"), 100, false, QStringLiteral("OK-AAA")};
    ResultCrew praha{QStringLiteral("Novák"), QStringLiteral("Praha"), 100, false, QStringLiteral("OK-BBB")};
    r.add(brnoNovak);
    r.add(praha);
    r.add(named("Dvořák"));
    r.routeRow(1, praha, {.tp = 22});
    brnoNovak.registration = QStringLiteral("OK-CCC");
    r.routeRow(1, brnoNovak, {.tp = 11});
    r.routeRow(2, praha, {.obj = 5});
    r.routeRow(2, brnoNovak, {.obj = 6});
    r.routeRow(2, named("Dvořák"), {.ost = 7});

    // The expected list is grouped by route, and within a route Dvořák comes before both Nováks,
    // although the Nováks were added first.
    const std::vector<MissingCrew> missing = VypVysl(r.c, kAllRoutes, TotalsFor::Individuals);
    QStringList told;
    for (const MissingCrew& m : missing)
        told << QStringLiteral("%1 %2").arg(m.name).arg(m.route);
    // Everybody is missing from BLUE and YELLOW, Dvořák from RED as well.
    EXPECT_EQ(told, (QStringList{"Dvořák 1", "Dvořák 3", "Novák 3", "Novák 3", "Dvořák 4", "Novák 4", "Novák 4"}));
    // The message names each crew with its route's colour; an empty list gives an empty message.
    EXPECT_TRUE(missingCrewsMessage(missing).contains(QStringLiteral("Dvořák (RED route)")));
    EXPECT_TRUE(missingCrewsMessage({}).isEmpty());
    for (const ResultRecord& row : r.c.vys.rows()) {
        if (row.AK == QLatin1String("Brno"))
            EXPECT_EQ(std::make_pair(row.E[0].TP, row.E[1].Obj), std::make_pair(11, 6));
        else if (row.AK == QLatin1String("Praha"))
            EXPECT_EQ(std::make_pair(row.E[0].TP, row.E[1].Obj), std::make_pair(22, 5));
        else
            EXPECT_EQ(std::make_pair(row.E[0].Trb, row.E[1].Ost), std::make_pair(0, 7));
    }
}

// The twins agree in name, team and registration, so only the starting number set through
// PorStN(1) tells them apart. Typ marks each result row so the matched RED timing can be checked.
TEST(ResultsTable, TwinCrewsFindTheirRowsByStartingNumber)
{
    ResultsCompetition r;
    const ResultCrew twin = named("Twin", 100, "Brno");
    r.routeRow(1, twin, {.tp = 10}); // starting number 1
    r.routeRow(1, twin, {.tp = 20}); // starting number 2
    const int second = r.add(twin);
    const int first = r.add(twin);
    r.c.jm.setComputed(second, cdsJm::PorStN(1), 2);
    r.c.jm.setComputed(second, cdsJm::Typ, QStringLiteral("second"));
    r.c.jm.setComputed(first, cdsJm::PorStN(1), 1);
    r.c.jm.setComputed(first, cdsJm::Typ, QStringLiteral("first"));
    EXPECT_TRUE(VypVysl(r.c, kRed, TotalsFor::Individuals).empty());
    for (const ResultRecord& row : r.c.vys.rows())
        EXPECT_EQ(row.E[0].TP, row.Typ == QLatin1String("first") ? 10 : 20) << row.Typ.toStdString();
}

// The RED totals are Winner 10, Faster 100 at airspeed 120, Less timing 100 with timing 40, A and
// B 100 with timing 50, and Low 500. Too slow, at airspeed 10, takes no place despite its total of
// 0.
TEST(IndividualResults, TiesUseTotalAirspeedAndTimingAndTheCategoryFilters)
{
    ResultsCompetition r;
    r.add(named("B", 100), {{1, {.tp = 50, .obj = 50}}});
    r.add(named("A", 100), {{1, {.tp = 50, .ost = 50}}});
    r.add(named("Faster", 120), {{1, {.tp = 100}}});
    r.add(named("Less timing", 100), {{1, {.tp = 40, .lnd1 = 60}}});
    r.add(named("Winner", 100), {{1, {.tp = 10}}});
    r.add(named("Low", 100, "", true), {{1, {.tp = 500}}});
    r.add(named("Too slow", 10), {{1, {}}});
    VypVysl(r.c, kRed, TotalsFor::Individuals);

    const std::vector<int> rows = individualResultRows(r.c, ResultCategory::Together);
    placeIndividuals(r.c, rows);
    EXPECT_EQ(r.names(rows), (QStringList{"Winner", "Faster", "Less timing", "A", "B", "Low"}));
    EXPECT_EQ(r.places(rows), (std::vector<int>{1, 2, 3, 4, 4, 6}));

    // The five unlimited crews, that is everyone ranked except Low.
    const std::vector<int> unlimited = individualResultRows(r.c, ResultCategory::Unlimited);
    EXPECT_EQ(unlimited.size(), 5u);
    EXPECT_EQ(r.names(individualResultRows(r.c, ResultCategory::LowTimeCrew)), QStringList{"Low"});
}

// The crew's route landings are 30, 50, 20+30 = 50 and 10, a total of 140. Each pass drops the
// worst one left: 140-50 = 90, then 90-50 = 40, 40-30 = 10 and 10-10 = 0. SLnd keeps the full 140.
TEST(LandingResults, EachPassDropsTheWorstRemainingRouteLanding)
{
    ResultsCompetition r;
    r.add(named("Four routes"),
          {{1, {.lnd1 = 30}}, {2, {.lnd1 = 50}}, {3, {.lnd1 = 20, .lnd2 = 30}}, {4, {.lnd2 = 10}}});
    VypVysl(r.c, kAllRoutes, TotalsFor::Individuals);
    // Only result row 0 is reduced.
    ZrusWorstLnd(r.c, {0});
    const ResultRecord& row = r.c.vys[0];
    // 30, 50, 50, 10: the GREEN 50 goes first, then the BLUE 50, then 30.
    EXPECT_EQ(std::vector<int>(std::begin(row.SLndPruchodN), std::end(row.SLndPruchodN)),
              (std::vector<int>{90, 40, 10, 0}));
    EXPECT_EQ(row.SLnd, 140);
}

// Steady and One bad both total 80 at equal airspeed. One bad's worst landing is 80 and Steady's
// is 40, and the expected order puts One bad first. Fast beats the six identical crews on
// airspeed; those six share place 4, and Worst follows at 10.
TEST(LandingResults, TheWorstLandingBreaksTiesAndIdenticalCrewsShareAPlace)
{
    ResultsCompetition r;
    // Equal SLnd and airspeed: the one without the larger worst landing first.
    r.add(named("Steady"), {{1, {.lnd1 = 40}}, {2, {.lnd1 = 40}}});
    r.add(named("One bad"), {{1, {.lnd1 = 80}}, {2, {}}});
    // Six identical crews, after a faster crew with the same landings.
    r.add(named("Fast", 130), {{1, {.lnd1 = 100}}, {2, {.lnd1 = 20}}});
    for (const char* name : {"S1", "S2", "S3", "S4", "S5", "S6"})
        r.add(named(name), {{1, {.lnd1 = 100}}, {2, {.lnd1 = 20}}});
    r.add(named("Worst"), {{1, {.lnd1 = 300}}, {2, {}}});
    VypVysl(r.c, {true, true, false, false}, TotalsFor::Individuals);

    const std::vector<int> rows = rankLandings(r.c, ResultCategory::Together);
    EXPECT_EQ(r.names(rows), (QStringList{"One bad", "Steady", "Fast", "S1", "S2", "S3", "S4", "S5", "S6", "Worst"}));
    EXPECT_EQ(r.places(rows), (std::vector<int>{1, 2, 3, 4, 4, 4, 4, 4, 4, 10}));
}

// A team is ranked on its best size crews and needs at least that many. With 3 only Brno (10+20+30
// = 60) and Zlín (40+50+60 = 150) qualify. With 2, Čáslav, Olomouc and Zlín all reach 90 and take
// places 2 to 4 by name. Čáslav comes first, so names are not compared by raw code point. Blank
// and empty team names form no team.
TEST(TeamResults, BestCrewsOfCompleteTeamsRankByTotalThenName)
{
    struct Case {
        int size;
        QStringList printed; // team: crew, in print order
        std::vector<int> places;
    };
    const Case cases[] = {
        {3, {"Brno: B1", "Brno: B2", "Brno: B3", "Zlín: Z1", "Zlín: Z2", "Zlín: Z3"}, {1, 0, 0, 2, 0, 0}},
        {2,
         {"Brno: B1", "Brno: B2", "Čáslav: C1", "Čáslav: C2", "Olomouc: O1", "Olomouc: O2", "Zlín: Z1", "Zlín: Z2"},
         {1, 0, 2, 0, 3, 0, 4, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        ResultsCompetition r;
        // Brno: four crews, the fourth does not count; Zlín: one slow crew
        // (PVR 5) that counts; Olomouc and Čáslav: two crews each, tying
        // with Zlín on two crews and placed by name; crews without a team.
        r.add(named("B4", 100, "Brno"), {{1, {.tp = 90}}});
        r.add(named("B1", 100, "Brno"), {{1, {.tp = 10}}});
        r.add(named("B2", 100, "Brno"), {{1, {.tp = 20}}});
        r.add(named("B3", 100, "Brno"), {{1, {.tp = 30}}});
        r.add(named("Z1", 5, "Zlín"), {{1, {.tp = 40}}});
        r.add(named("Z2", 100, "Zlín"), {{1, {.tp = 50}}});
        r.add(named("Z3", 100, "Zlín"), {{1, {.tp = 60}}});
        r.add(named("O1", 100, "Olomouc"), {{1, {.tp = 45}}});
        r.add(named("O2", 100, "Olomouc"), {{1, {.tp = 45}}});
        r.add(named("C1", 100, "Čáslav"), {{1, {.tp = 40}}});
        r.add(named("C2", 100, "Čáslav"), {{1, {.tp = 50}}});
        r.add(named("Alone", 100, "  "), {{1, {}}});
        r.add(named("Nobody", 100, ""), {{1, {}}});
        // Zlín's Z1 flies at airspeed 5 and still counts for its team.
        VypVysl(r.c, kRed, TotalsFor::Individuals);
        NoProgress progress;
        const std::vector<int> rows = VypTeam(r.c, ResultCategory::Together, k.size, progress);
        QStringList printed;
        for (int row : rows)
            printed << r.c.vys[row].AK + QStringLiteral(": ") + r.c.vys[row].Jmeno;
        EXPECT_EQ(printed, k.printed);
        std::vector<int> places;
        // Pocet numbers the crews within a team from 1, and only the first one carries the team's
        // place.
        for (int row : rows)
            places.push_back(r.c.vys[row].Pocet == 1 ? r.c.vys[row].Umist : 0);
        EXPECT_EQ(places, k.places);
        // Only the counted crews are left; the total is on the team's last one.
        EXPECT_EQ(r.c.vys.rowCount(), int(rows.size()));
        // The last counted crew of the first team prints the team total: 60 when three crews
        // count, and B1+B2 = 30 when two do.
        const ResultRecord& last = r.c.vys[rows[std::size_t(k.size - 1)]];
        EXPECT_TRUE(last.TiskSumTrbDr);
        EXPECT_EQ(last.SumTrbTeam, k.size == 3 ? 60 : 30);
        EXPECT_FALSE(r.c.vys[rows[0]].TiskSumTrbDr);
    }
}

// Every crew totals 30: the slower crews at 90 come before the one at 120, and between those two
// the timing penalty of 10 beats 30. Low is a low-time crew, so with the category setting on it
// takes no part in the unlimited teams.
TEST(TeamResults, WithinATeamEqualTotalsPutTheSlowerThenTheLowerTimingFirst)
{
    ResultsCompetition r;
    r.add(named("Fast", 120, "Brno"), {{1, {.tp = 30}}});
    r.add(named("Slow more timing", 90, "Brno"), {{1, {.tp = 30}}});
    r.add(named("Slow less timing", 90, "Brno"), {{1, {.tp = 10, .obj = 20}}});
    r.add(named("Low", 90, "Brno", true), {{1, {}}});
    r.c.settings.GUkaz_2_Cat = true;
    VypVysl(r.c, kRed, TotalsFor::Individuals);
    NoProgress progress;
    const std::vector<int> rows = VypTeam(r.c, ResultCategory::Unlimited, 3, progress);
    EXPECT_EQ(r.names(rows), (QStringList{"Slow less timing", "Slow more timing", "Fast"}));
    EXPECT_EQ(r.c.vys[rows[0]].Pocet, 1);
    EXPECT_EQ(r.c.vys[rows[2]].Pocet, 3);
    // The other category stays in the table, out of the teams.
    EXPECT_EQ(r.c.vys.rowCount(), 4);
}
