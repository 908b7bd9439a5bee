/*
 * Checks the rules of the penalty entry grid in its two modes. gridKeyStep turns a Tab or Enter on
 * a given column and row into a column to select, a Tab onward, or a move to the next crew.
 * firstGridPlace, pointColumnEditable and nextEditableColumn fix where the cursor may start and
 * go. The parsing of typed hand-over times and the check that crews have point rows are tested
 * alongside.
 */
#include "scoring/penalty_entry.h"

#include "scoring_route.h"

#include <gtest/gtest.h>

using namespace rd;

TEST(PenaltyEntry, GridKeysOfTheTwoGridModes)
{
    using C = PointColumn;
    using K = GridKey;
    constexpr auto H = PenaltyMode::HandOverTime;
    constexpr auto A = PenaltyMode::CirclingAltitude;
    // Each route here has nine rows, so row 8 is the last. An Enter on the last row moves to the
    // next crew unless it is the last crew. In CirclingAltitude mode, an Enter on the take-off
    // row's Kr and on VyskaMax neither tabs nor moves.
    const struct {
        PenaltyMode mode;
        GridKey key;
        PointColumn column;
        int point; // of 9
        bool lastCrew;
        std::optional<PointColumn> select;
        bool tab, nextCrew;
    } cases[] = {
        {H, K::Tab, C::Mi, 3, false, C::CasA, true, false},
        {H, K::Tab, C::CasA, 3, false, {}, true, false},
        {H, K::Enter, C::Kr, 8, false, C::CasA, false, false},
        {H, K::Enter, C::CasA, 8, false, {}, false, true},
        {A, K::Tab, C::CasV, 4, false, C::CasA, true, false},
        {A, K::Enter, C::Mi, 4, false, C::Kr, false, false},
        {A, K::Enter, C::Kr, 4, false, {}, true, false},
        {A, K::Enter, C::Kr, 0, false, {}, false, false}, // the take-off row
        {A, K::Enter, C::VyskaMin, 4, false, {}, true, false},
        {A, K::Enter, C::VyskaMin, 8, false, {}, false, true},
        {A, K::Enter, C::VyskaMin, 8, true, {}, false, false}, // the last crew's last row
        {A, K::Enter, C::VyskaMax, 4, false, {}, false, false},
    };
    for (const auto& k : cases) {
        const GridStep step = gridKeyStep(k.mode, k.key, k.column, k.point, 9, k.lastCrew);
        const auto where = ::testing::Message()
                           << int(k.mode) << " " << int(k.key) << " " << int(k.column) << " " << k.point;
        EXPECT_EQ(step.select, k.select) << where;
        EXPECT_EQ(step.tab, k.tab) << where;
        EXPECT_EQ(step.nextCrew, k.nextCrew) << where;
    }
    // The grid's own Tab reaches the editable columns only, then leaves.
    EXPECT_EQ(nextEditableColumn(A, C::CasA), C::Kr);
    EXPECT_EQ(nextEditableColumn(A, C::VyskaMax), std::nullopt);
    EXPECT_EQ(nextEditableColumn(H, C::CasA), std::nullopt);
}

TEST(PenaltyEntry, CursorStartsOnTheLandingRowOrTheThirdPoint)
{
    // With nine rows, HandOverTime mode starts on the last row at CasA and CirclingAltitude mode
    // on row 2 at Kr. With only two rows, it falls back to row 1.
    EXPECT_EQ(firstGridPlace(PenaltyMode::HandOverTime, 9).point, 8);
    EXPECT_EQ(firstGridPlace(PenaltyMode::HandOverTime, 9).column, PointColumn::CasA);
    EXPECT_EQ(firstGridPlace(PenaltyMode::CirclingAltitude, 9).point, 2);
    EXPECT_EQ(firstGridPlace(PenaltyMode::CirclingAltitude, 9).column, PointColumn::Kr);
    EXPECT_EQ(firstGridPlace(PenaltyMode::CirclingAltitude, 2).point, 1);
    for (PointColumn c : {PointColumn::Mi, PointColumn::CasV, PointColumn::CasA})
        EXPECT_FALSE(pointColumnEditable(PenaltyMode::CirclingAltitude, c));
    // In HandOverTime mode, CasA is the only editable column.
    for (int c = 0; c < kPointColumns; ++c)
        EXPECT_EQ(pointColumnEditable(PenaltyMode::HandOverTime, PointColumn(c)), PointColumn(c) == PointColumn::CasA);
}

TEST(PenaltyEntry, HandOverTimesAreClockTimesOrZero)
{
    // "0" means no time and gives 0.0, and a one-digit hour is accepted. Missing or extra fields,
    // hour 24, minute 60, words and a sign are refused.
    EXPECT_EQ(parseClockTime(QStringLiteral("0")), 0.0);
    EXPECT_EQ(roundedSeconds(*parseClockTime(QStringLiteral("11:05:30"))), 11 * 3600 + 5 * 60 + 30);
    EXPECT_EQ(roundedSeconds(*parseClockTime(QStringLiteral("7:00:00"))), 7 * 3600);
    for (const char* bad : {"", "11:05", "24:00:00", "11:60:00", "eleven", "11:05:30:00", "-1:00:00"})
        EXPECT_EQ(parseClockTime(QString::fromLatin1(bad)), std::nullopt) << bad;
}

// A crew that takes no part gives no data. Only crew 6's point rows make the route ready.
TEST(PenaltyEntry, NoDataBeforeTheCrewsHavePointRows)
{
    Competition c;
    ScoringRoute r(c);
    EXPECT_FALSE(hasDataForProcess(c, 1));
    r.addCrew(4, 0); // takes no part
    EXPECT_FALSE(hasDataForProcess(c, 1));
    r.addCrew(6);
    EXPECT_TRUE(hasDataForProcess(c, 1));
    EXPECT_EQ(penaltyWindowTitle(PenaltyMode::HandOverTime),
              QStringLiteral(" Competitor's answer sheet hand over time:"));
}
