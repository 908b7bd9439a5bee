#include "scoring/point_penalties.h"

#include "scoring/validity_marks.h"
#include "scoring_route.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

class PointPenalties : public ::testing::Test {
protected:
    void score() { TrbZaCasyVysKrE(c, 1, dialogs, progress); }
    std::vector<int> timing(int number) const
    {
        std::vector<int> values;
        for (int row : c.detailRowsOf(1, number))
            values.push_back(c.routeDetails(1)[row].TrbTP);
        return values;
    }

    Competition c;
    ScoringRoute r{c};
    ScriptedDialogs dialogs;
    NoProgress progress;
};

} // namespace

TEST_F(PointPenalties, EveryKindOfPointScoredByItsRule)
{
    r.addCrew(1);
    r.passOff(1, kTakeOff1, 70); // 10 s beyond the 60 s slot
    r.passOff(1, kSP, -10);      // 8 s beyond the tolerance
    // TP 01 not passed: timed, the maximum
    r.passOff(1, kTP2Untimed, 400); // untimed but passed: nothing
    r.passOff(1, kTP3, 2);
    r.passOff(1, kFP, 0);
    r.passAt(1, kLND2, at(11, 15, 1)); // one second after FP + 30 min
    score();
    // The second T/O row has no time and scores 0; both LND rows are tested.
    EXPECT_EQ(timing(1), (std::vector<int>{30, 0, 24, 100, 0, 0, 0, 0, 300}));
    EXPECT_EQ(roundedSeconds(r.detail(1, kLND1).CasV), roundedSeconds(at(11, 15)));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PointPenalties, UntimedGateMissedAndExactMarkAndInvalidPoints)
{
    r.addCrew(1);
    r.addCrew(2);
    r.flyOnTime(1);
    r.flyOnTime(2);
    r.passAt(1, kTP2Untimed, 0);           // missed: GTrbOutCP_Nemer
    r.passAt(2, kTP2Untimed, 1.157407e-5); // neither missed nor passed: keeps what it had
    r.setDetail(2, kTP2Untimed, cdsED::TrbTP, 7);
    // TP 03 not valid: no timing, no circling, but its altitude penalties stay
    c.trat.setComputed(c.courseRowsOf(1)[kTP3], cdsTrat::Pl, false);
    r.passAt(1, kTP3, 0);
    r.setDetail(1, kTP3, cdsED::Kr, 2);
    r.setDetail(1, kTP3, cdsED::VyskaMin, 1);
    r.setDetail(1, kTP3, cdsED::VyskaMax, 2);
    score();
    EXPECT_EQ(r.detail(1, kTP2Untimed).TrbTP, 100);
    EXPECT_EQ(r.detail(2, kTP2Untimed).TrbTP, 7);
    EXPECT_EQ(r.detail(1, kTP3).TrbTP, 0);
    EXPECT_EQ(r.detail(1, kTP3).TrbKr, 0);
    EXPECT_EQ(r.detail(1, kTP3).TrbVyskaMin, 200);
    EXPECT_EQ(r.detail(1, kTP3).TrbVyskaMax, 400);
    EXPECT_FALSE(r.detail(1, kTP3).Pl) << "the course's flag copied";
}

TEST_F(PointPenalties, LowTimeCrewValuesOnlyWithTheCategoryOn)
{
    Settings& s = c.settings;
    s.GTrbMaxCPB = 40;
    s.GTrbKrouzeniB = 30;
    s.GTrbOutCP_NemerB = 5; // no rule reads it
    r.addCrew(1, 100, true);
    r.addCrew(2, 100, false);
    for (int crew : {1, 2}) {
        r.flyOnTime(crew);
        r.passAt(crew, kTP1, 0);
        r.passAt(crew, kTP2Untimed, 0);
        r.setDetail(crew, kTP3, cdsED::Kr, 1);
    }
    score();
    EXPECT_EQ(r.detail(1, kTP1).TrbTP, 100) << "category off: normal values";
    s.GUkaz_2_Cat = true;
    score();
    EXPECT_EQ(r.detail(1, kTP1).TrbTP, 40);
    EXPECT_EQ(r.detail(1, kTP3).TrbKr, 30);
    EXPECT_EQ(r.detail(1, kTP2Untimed).TrbTP, 100);
    EXPECT_EQ(r.detail(2, kTP1).TrbTP, 100);
    EXPECT_EQ(r.detail(2, kTP3).TrbKr, 100);
}

TEST_F(PointPenalties, CirclingOfOnePointStoredWithinTheFlightMaximum)
{
    c.settings.GTrbKrouzeni = 1000;
    c.settings.GTrbKrouzeniZaLet = 9999;
    r.addCrew(1);
    r.flyOnTime(1);
    r.setDetail(1, kTP1, cdsED::Kr, 99); // 99 000 points would not fit the field
    r.setDetail(1, kTP3, cdsED::Kr, 3);
    score();
    EXPECT_EQ(r.detail(1, kTP1).TrbKr, 9999);
    EXPECT_EQ(r.detail(1, kTP3).TrbKr, 3000);
}

TEST_F(PointPenalties, EveryCrewThatTakesPartIsScoredWhateverItsStartingNumber)
{
    // Numbered 1, 2, 3, 5, 6: five crews, the last two above the count.
    for (int number : {1, 2, 3, 5, 6})
        r.addCrew(number, 90 + number, false, 2 * number);
    r.addCrew(7, 0); // takes no part
    for (int number : {1, 2, 3, 5, 6, 7})
        r.passOff(number, kTP1, 12);
    r.setDetail(7, kTP1, cdsED::TrbTP, 5);
    score();
    for (int number : {1, 2, 3, 5, 6})
        EXPECT_EQ(r.detail(number, kTP1).TrbTP, 30) << number;
    EXPECT_EQ(r.detail(7, kTP1).TrbTP, 5);
}

TEST_F(PointPenalties, DeadlineAndGatesAcrossMidnight)
{
    r.addCrew(1, 100, false, 13 * 60 + 45); // T/O 23:45, TP 01 at midnight, FP 00:30
    r.flyOnTime(1);                         // times past midnight stored beyond the day
    r.passOff(1, kTP1, -3);                 // 23:59:57
    r.passAt(1, kTP3, 0);                   // missed at 00:20: still the maximum
    r.passAt(1, kLND2, at(1, 1));
    score();
    EXPECT_EQ(timing(1), (std::vector<int>{0, 0, 0, 3, 0, 100, 0, 0, 300}));
    EXPECT_EQ(roundedSeconds(r.detail(1, kLND2).CasV), roundedSeconds(at(1, 0)));
}

TEST(ValidityMarks, OneBlockPerCompetitorAndExtraRowsLeftAlone)
{
    Competition c;
    ScoringRoute r(c);
    r.addCrew(1);
    r.addCrew(2);
    // A block beyond the two competitors.
    auto& details = c.routeDetails(1);
    const int extra = details.insertRow().row;
    details.setComputed(extra, cdsED::PorSt, 9);
    details.setComputed(extra, cdsED::MerenyCP, true);
    c.trat.setComputed(c.courseRowsOf(1)[kSP], cdsTrat::MerenyCP, false);
    EXPECT_TRUE(c.isStale(Stale::CourseMarks, 1));
    ScriptedDialogs dialogs;
    DosadPl(c, 1, dialogs);
    EXPECT_FALSE(r.detail(1, kSP).MerenyCP);
    EXPECT_FALSE(r.detail(2, kSP).MerenyCP);
    EXPECT_FALSE(r.detail(2, kTP2Untimed).MerenyCP);
    EXPECT_TRUE(r.detail(2, kTP3).MerenyCP);
    EXPECT_TRUE(details[extra].MerenyCP);
    EXPECT_FALSE(c.isStale(Stale::CourseMarks, 1));
}
