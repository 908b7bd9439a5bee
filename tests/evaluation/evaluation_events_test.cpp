/*
 * Checks how parseEvaluationEvents turns the lines of one evaluator section into EvaluationEvent
 * records, and how findingEpisodes groups those events into FindingEpisodes. kSection holds every
 * line kind, so the first test can compare events by index; each event sits one index below its
 * line, because the "005*" header yields none. The second test feeds short line lists to show how
 * a check line's joined digits are split, using the last point a passage named, and which broken
 * lines yield no event. The last two tests check where circling and altitude episodes begin and
 * end, and whether they are counted.
 */
#include "evaluation/evaluation_events.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

// A section as the evaluator writes it: passage lines "G j leg name
// hh.mm.ss", check lines "* EJ leg name hhmmss" with the expected point
// written straight before the last passed one, altitude lines with their
// details, point names five characters wide.
const QStringList kSection{
    QStringLiteral("005*"),
    QStringLiteral("G 1 0 T/O   09.50.00"),
    QStringLiteral("G 2 1 SP    10.00.00"),
    QStringLiteral("QQ 2 1 SP    10.00.30 3 1 0 2 3"),
    QStringLiteral("* 32 1 SP    100100"),
    QStringLiteral("? 32 1 SP    100102"),
    QStringLiteral("* 32 1 SP    100104"),
    QStringLiteral("** 32 1 SP    100107"),
    QStringLiteral("? 32 1 SP    100109"),
    QStringLiteral("? 32 1 SP    100111"),
    QStringLiteral("? 32 1 SP    100113"),
    QStringLiteral("* 32 1 SP    100130"),
    QStringLiteral("T 2 1 SP    10.02.00"),
    QStringLiteral("G 3 1 TP 1  10.05.00"),
    QStringLiteral("Z 3 1 TP 1  100500"),
    QStringLiteral("P 3 100501"),
    QStringLiteral("U 43 1 TP 1  100501"),
    QStringLiteral("K 3 1 TP 1  100503"),
    QStringLiteral("- 43 1 TP 1  100510 1 5 0 0 False min"),
    QStringLiteral("- 43 1 TP 1  100514 5 5 0 0 False min"),
    QStringLiteral("-- 43 1 TP 1  100518 9 5 0 0 False min"),
    QStringLiteral("? 43 1 TP 1  100520 9 5 1 2 True min"),
    QStringLiteral("? 43 1 TP 1  100522 9 5 1 4 True min"),
    // The next fix had 6 s within limits: the evaluator counts afresh.
    QStringLiteral("- 43 1 TP 1  100540 2 5 1 0 False min"),
    QStringLiteral("+ 43 1 TP 1  100600 1 5 0 0 False max "),
    QStringLiteral("? 43 1 TP 1  100602 1 5 0 2 False max "),
    QStringLiteral("L 4 2 TP 2  10.10.00 2 1"),
    QStringLiteral("* 54 2 TP 2  101030"),
    QStringLiteral(" "),
};

// Seconds of the day, the unit of secondsOfDay and of the episode bounds: at(10, 1, 7) = 36000 +
// 60 + 7 = 36067.
int at(int h, int m, int s)
{
    return h * 3600 + m * 60 + s;
}

} // namespace

TEST(EvaluationEvents, EveryLineKindWithItsPointNameAndTime)
{
    const std::vector<EvaluationEvent> events = parseEvaluationEvents(kSection);
    // kSection has 29 lines; the "005*" header and the closing blank give no event, so 27 remain,
    // indices 0 to 26.
    ASSERT_EQ(events.size(), kSection.size() - 2); // not the header nor the blank line
    struct Expected {
        int index;
        EventKind kind;
        bool lasting;
        int point, leg;
        const char* name;
        int second;
    };
    // A doubled sign such as "**" or "--" sets lasting, and "?" gives BackInside on a sector line
    // but BackWithinLimits on a line with altitude details; "* 32 1 SP    100100" follows the
    // passage of point 2, so its "32" reads as expected 3 and last passed 2, giving point 2.
    const Expected cases[] = {
        {0, EventKind::Gate, false, 1, 0, "T/O", at(9, 50, 0)},
        {2, EventKind::WrongDirection, false, 2, 1, "SP", at(10, 0, 30)},
        {3, EventKind::OutsideSector, false, 2, 1, "SP", at(10, 1, 0)},
        {4, EventKind::BackInside, false, 2, 1, "SP", at(10, 1, 2)},
        {6, EventKind::OutsideSector, true, 2, 1, "SP", at(10, 1, 7)},
        {11, EventKind::Gap, false, 2, 1, "SP", at(10, 2, 0)},
        {12, EventKind::Gate, false, 3, 1, "TP 1", at(10, 5, 0)},
        {13, EventKind::TurnStart, false, 3, 1, "TP 1", at(10, 5, 0)},
        {14, EventKind::TurnFix, false, 3, 0, "", at(10, 5, 1)},
        {15, EventKind::TurnPointCircle, false, 3, 1, "TP 1", at(10, 5, 1)},
        {16, EventKind::TurnDone, false, 3, 1, "TP 1", at(10, 5, 3)},
        {19, EventKind::BelowMinimum, true, 3, 1, "TP 1", at(10, 5, 18)},
        {20, EventKind::BackWithinLimits, false, 3, 1, "TP 1", at(10, 5, 20)},
        {23, EventKind::AboveMaximum, false, 3, 1, "TP 1", at(10, 6, 0)},
        {24, EventKind::BackWithinLimits, false, 3, 1, "TP 1", at(10, 6, 2)},
        {25, EventKind::LineOnly, false, 4, 2, "TP 2", at(10, 10, 0)},
        {26, EventKind::OutsideSector, false, 4, 2, "TP 2", at(10, 10, 30)},
    };
    for (const Expected& c : cases) {
        const EvaluationEvent& e = events[std::size_t(c.index)];
        SCOPED_TRACE(e.line.toStdString());
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.lasting, c.lasting);
        EXPECT_EQ(e.point, c.point);
        // The "P 3 100501" turn fix carries no leg or name, so its leg is left unchecked.
        if (c.kind != EventKind::TurnFix) {
            EXPECT_EQ(e.leg, c.leg);
        }
        EXPECT_EQ(e.pointName, QString::fromLatin1(c.name));
        EXPECT_EQ(e.secondsOfDay, c.second);
    }
    // A trailing "min" or "max" on an altitude line sets aboutMinimum or aboutMaximum; the sector
    // line at events[4] has neither.
    EXPECT_TRUE(events[19].aboutMinimum);
    EXPECT_TRUE(events[20].aboutMinimum);
    EXPECT_FALSE(events[20].aboutMaximum);
    EXPECT_TRUE(events[24].aboutMaximum);
    EXPECT_FALSE(events[4].aboutMinimum || events[4].aboutMaximum);
    EXPECT_EQ(events[0].line, kSection[1]);
}

TEST(EvaluationEvents, CheckLinesTakeTheLastPassedPointFromThePassagesBefore)
{
    struct Case {
        QStringList lines;
        int point; // of the last line; -1: passed over
    };
    // With J 11 held, "1211" splits as E 12 and J 11, and after "G 1" the "21" of "** 21" is E 2
    // and J 1; digits that do not end in the held J, as "32" after "G 3" or a bare "3" while J is
    // 0, give no event, and neither do minute 70, the name "TP1" without its padding, a four-digit
    // time or a line cut short.
    const Case cases[] = {
        // At the start J is 0.
        {{QStringLiteral("* 10 0 T/O   093000")}, 0},
        // "1211": E 12, J 11, not E 1 J 211 nor E 121 J 1.
        {{QStringLiteral("G 11 4 TP 9  11.00.00"), QStringLiteral("* 1211 4 TP 9  110010")}, 11},
        {{QStringLiteral("G 11 4 TP 9  11.00.00"), QStringLiteral("G 1 0 SP    11.01.00"),
          QStringLiteral("** 21 0 SP    110110")},
         1},
        // The expected point may lag: E 2 after J 12 gives "212".
        {{QStringLiteral("L 12 4 FP    11.00.00 2 1"), QStringLiteral("* 212 4 FP    110010")}, 12},
        // Not written with the J the evaluator held: not one of its lines.
        {{QStringLiteral("G 3 1 TP 1  10.00.00"), QStringLiteral("* 32 1 TP 1  100010")}, -1},
        {{QStringLiteral("* 3 1 SP    100010")}, -1},
        // Broken times and names are passed over.
        {{QStringLiteral("G 3 1 TP 1  10.70.00")}, -1},
        {{QStringLiteral("G 3 1 TP1 10.00.00")}, -1},
        {{QStringLiteral("* 10 0 T/O   0930")}, -1},
        {{QStringLiteral("- 43 min")}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.last().toStdString());
        const std::vector<EvaluationEvent> events = parseEvaluationEvents(c.lines);
        // A passed-over line may still leave events from the lines before it, so the check is only
        // that the last event was not built from it.
        if (c.point < 0) {
            EXPECT_TRUE(events.empty() || events.back().line != c.lines.last());
            continue;
        }
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().line, c.lines.last());
        EXPECT_EQ(events.back().point, c.point);
    }
}

TEST(EvaluationEvents, EpisodesEndAfterFiveSecondsBackOrAtAPassage)
{
    const std::vector<FindingEpisode> episodes = findingEpisodes(parseEvaluationEvents(kSection));
    struct Expected {
        EventKind kind;
        int point;
        const char* name;
        int first, last;
        bool counted;
    };
    // Only the two episodes holding a doubled-sign line are counted: SP up to 10:01:07, and
    // BelowMinimum from its first "-" at 10:05:10 to 10:05:18; every other episode has the same
    // first and last second.
    const Expected expected[] = {
        // A 2 s run back inside does not end the circling.
        {EventKind::OutsideSector, 2, "SP", at(10, 1, 0), at(10, 1, 7), true},
        // After 6 s back inside a new one starts; the passage ends it.
        {EventKind::OutsideSector, 2, "SP", at(10, 1, 30), at(10, 1, 30), false},
        {EventKind::BelowMinimum, 3, "TP 1", at(10, 5, 10), at(10, 5, 18), true},
        {EventKind::BelowMinimum, 3, "TP 1", at(10, 5, 40), at(10, 5, 40), false},
        {EventKind::AboveMaximum, 3, "TP 1", at(10, 6, 0), at(10, 6, 0), false},
        {EventKind::OutsideSector, 4, "TP 2", at(10, 10, 30), at(10, 10, 30), false},
    };
    // Six episodes; the AboveMaximum one keeps 10:06:00 as its last second, and the "?" at
    // 10:06:02 does not extend it.
    ASSERT_EQ(episodes.size(), std::size(expected));
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(episodes[i].kind, expected[i].kind);
        EXPECT_EQ(episodes[i].point, expected[i].point);
        EXPECT_EQ(episodes[i].pointName, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(episodes[i].firstSecond, expected[i].first);
        EXPECT_EQ(episodes[i].lastSecond, expected[i].last);
        EXPECT_EQ(episodes[i].counted, expected[i].counted);
    }
}

TEST(EvaluationEvents, AShortRunWithinLimitsKeepsTheAltitudeEpisode)
{
    // Within limits only at 10:05:20, two seconds before the "-" at 10:05:22, so that line extends
    // the BelowMinimum episode instead of opening a new one, while the sector line at 10:05:23
    // becomes an OutsideSector episode of its own.
    const QStringList lines{
        QStringLiteral("G 3 1 TP 1  10.05.00"),
        QStringLiteral("-- 43 1 TP 1  100518 9 5 0 0 False min"),
        QStringLiteral("? 43 1 TP 1  100520 9 5 1 2 True min"),
        QStringLiteral("- 43 1 TP 1  100522 2 5 1 0 True min"),
        // The sector check runs beside it and does not end it.
        QStringLiteral("* 43 1 TP 1  100523"),
    };
    const std::vector<FindingEpisode> episodes = findingEpisodes(parseEvaluationEvents(lines));
    ASSERT_EQ(episodes.size(), 2u);
    EXPECT_EQ(episodes[0].kind, EventKind::BelowMinimum);
    EXPECT_EQ(episodes[0].lastSecond, at(10, 5, 22));
    EXPECT_TRUE(episodes[0].counted);
    EXPECT_EQ(episodes[1].kind, EventKind::OutsideSector);
}
