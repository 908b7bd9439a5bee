/*
 * Checks how each crew's penalties are totalled per kind, with the caps that apply to each. score
 * runs the point step and then the summing step on route 1, in that order, because the sums read
 * the point penalties. The summing step's caller decides whether a route that nobody flew scores
 * anything. Each test sets settings and crew data through the route helper, scores, and reads the
 * crew record.
 */
#include "scoring/crew_sums.h"

#include "scoring/point_penalties.h"
#include "scoring_route.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

class CrewSums : public ::testing::Test {
protected:
    void score(SumsFor caller = SumsFor::Results)
    {
        TrbZaCasyVysKrE(c, 1, dialogs, progress);
        VypTrbZaE(c, 1, caller, dialogs, progress);
    }

    Competition c;
    ScoringRoute r{c};
    ScriptedDialogs dialogs;
    NoProgress progress;
};

} // namespace

// SP 10 s off gives 24 and the missed TP 01 gives 100, so 124. Circling is 4 + 6 = 10 × 100 =
// 1000, capped at 300. Altitude is 600 capped at 500, plus 200, so 700. Observation is 20 + 5 =
// 25. Landing 1 is 370 capped at 300, plus landing 2's 150, so 450. The total is 1649.
TEST_F(CrewSums, EveryKindSummedWithItsCaps)
{
    c.settings.GTrbKrouzeniZaLet = 300;
    c.settings.GTrbVyskaMinZaLet = 500;
    r.addCrew(1);
    r.flyOnTime(1);
    r.passOff(1, kSP, 10);              // 24
    r.passAt(1, kTP1, 0);               // 100
    r.setDetail(1, kTP1, cdsED::Kr, 4); // circling 10 x 100, capped at 300
    r.setDetail(1, kTP3, cdsED::Kr, 6);
    r.setDetail(1, kTP3, cdsED::VyskaMin, 3); // 600, capped at 500
    r.setDetail(1, kFP, cdsED::VyskaMax, 1);  // 200
    r.setCrew(1, cdsE::TrbFotoCP, 20);
    r.setCrew(1, cdsE::TrbZn, 5);
    r.setCrew(1, cdsE::TrbSafety, 50);
    r.setCrew(1, cdsE::TrbLndMetry(1), 120); // 120 + 200 + 50 = 370, capped at 300
    r.setCrew(1, cdsE::TrbLnd(1, 1), 200);
    r.setCrew(1, cdsE::TrbLnd(1, 2), 50);
    r.setCrew(1, cdsE::TrbLnd(2, 6), 150);
    score();
    const RouteCrewRecord& k = r.crew(1);
    EXPECT_EQ(k.STrbTP, 124);
    EXPECT_EQ(k.STrbKrouzeni, 300);
    EXPECT_EQ(k.STrbVyskaMin, 500);
    EXPECT_EQ(k.STrbVyskaMax, 200);
    EXPECT_EQ(k.STrbVysky, 700);
    EXPECT_EQ(k.STrbObj, 25);
    EXPECT_EQ(k.STrbOst, 50);
    EXPECT_EQ(k.STrbLnd[0], 300);
    EXPECT_EQ(k.STrbLnd[1], 150);
    EXPECT_EQ(k.STrbLndCelk, 450);
    EXPECT_EQ(k.TrbCelk, 124 + 300 + 700 + 25 + 50 + 450);
}

// Two circlings cost 200 when the category is off. With it on, the low-time caps apply: circling
// 150 and landing 100. Each score reruns both steps, so the caps follow the current settings.
TEST_F(CrewSums, LowTimeCrewCapsOnlyWithTheCategoryOn)
{
    c.settings.GMax_LndB = 100;
    c.settings.GTrbKrouzeniZaLetB = 150;
    r.addCrew(1, 100, true);
    r.flyOnTime(1);
    r.setDetail(1, kTP1, cdsED::Kr, 2);
    r.setCrew(1, cdsE::TrbLnd(1, 5), 300);
    score();
    EXPECT_EQ(r.crew(1).STrbKrouzeni, 200);
    EXPECT_EQ(r.crew(1).STrbLnd[0], 300);
    c.settings.GUkaz_2_Cat = true;
    score();
    EXPECT_EQ(r.crew(1).STrbKrouzeni, 150);
    EXPECT_EQ(r.crew(1).STrbLnd[0], 100);
}

// The point step still charges the missed TP 01 100. Only the results sums treat a route that
// nobody flew as unscored. The forms sum the five timed points at 100 each, so 500.
TEST_F(CrewSums, RouteThatNobodyFlewScoresNothingUnlessForTheDebriefingForms)
{
    // Nobody passed anything: every timed point costs the same for every crew.
    r.addCrew(1);
    r.addCrew(2);
    score();
    EXPECT_EQ(r.detail(1, kTP1).TrbTP, 100);
    for (int crew : {1, 2}) {
        EXPECT_EQ(r.crew(crew).STrbTP, 0);
        EXPECT_EQ(r.crew(crew).TrbCelk, 0);
    }
    score(SumsFor::DebriefingForms);
    EXPECT_EQ(r.crew(1).STrbTP, 500); // SP, the three TPs (the untimed one missed too), FP
    EXPECT_EQ(r.crew(1).TrbCelk, 500);
}

// Each case gives crew 2 one kind of penalty and needs crew 1's 24 to stand. This shows that any
// one sign of flight makes the route count as flown. Each case builds its own competition so the
// cases cannot mix.
TEST_F(CrewSums, SignsOfFlightOfEveryKindKeepTheSums)
{
    struct Case {
        const char* sign;
        void (*apply)(ScoringRoute&);
    };
    const Case cases[] = {
        {"a late gate", [](ScoringRoute& r) { r.passOff(2, kTP3, 10); }},
        {"circling", [](ScoringRoute& r) { r.setDetail(2, kFP, cdsED::Kr, 1); }},
        {"altitude only", [](ScoringRoute& r) { r.setDetail(2, kTP1, cdsED::VyskaMax, 1); }},
        {"observation", [](ScoringRoute& r) { r.setCrew(2, cdsE::TrbFotoTrat, 20); }},
        {"other", [](ScoringRoute& r) { r.setCrew(2, cdsE::TrbObalka, 20); }},
        {"landing", [](ScoringRoute& r) { r.setCrew(2, cdsE::TrbLndMetry(2), 20); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sign);
        Competition c;
        ScoringRoute r(c);
        r.addCrew(1);
        r.addCrew(2);
        r.flyOnTime(1);
        r.flyOnTime(2);
        r.passOff(1, kSP, 10); // before the fourth row: no sign
        k.apply(r);
        ScriptedDialogs dialogs;
        NoProgress progress;
        TrbZaCasyVysKrE(c, 1, dialogs, progress);
        VypTrbZaE(c, 1, SumsFor::Results, dialogs, progress);
        EXPECT_EQ(r.crew(1).STrbTP, 24);
        EXPECT_EQ(r.crew(1).TrbCelk, 24);
        EXPECT_GT(r.crew(2).TrbCelk, 0);
    }
}
