// What the review list holds: passages one second from a penalty boundary,
// gates without a time, the evaluator's counted findings and logger gaps
// near a gate.
#include "igc_fix_line.h"
#include "review/review_items.h"
#include "review/track_items.h"

#include "scoring_route.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <set>

using namespace rd;

namespace {

// Collects the start numbers of the items of one kind at one named point, as a set so that the
// comparison ignores order and counts a crew once.
std::set<int> crewsWith(const std::vector<ReviewItem>& items, ReviewKind kind, const QString& point)
{
    std::set<int> crews;
    for (const ReviewItem& item : items)
        if (item.kind == kind && item.pointName == point)
            crews.insert(item.startNumber);
    return crews;
}

// An IGC fix line at whole minutes of latitude and longitude.
QByteArray fix(const char* hhmmss, double latitude, double longitude)
{
    // Turns the six-digit clock text into seconds of the day, so "100020" gives 10 × 3600 + 0 × 60
    // + 20 = 36020.
    const int second = QTime::fromString(QLatin1String(hhmmss), QStringLiteral("HHmmss")).msecsSinceStartOfDay() / 1000;
    // Every fix carries the same two further values, so fixes differ only in time and position.
    return test::igcFixLine(second, latitude, longitude, 500, 520);
}

// Each test gets a fresh competition. c is declared before r, so it is already constructed when r
// is built on it.
class ReviewItems : public ::testing::Test {
protected:
    Competition c;
    ScoringRoute r{c};
};

} // namespace

// Each case is a crew passing TP 01 that many seconds off its time. By the figures above, 35 s off
// costs (35 − 2) × 3 = 99 and 36 s reaches the cap of 100. So both sides of that step are listed,
// as are 2 and 3 s around the tolerance edge. 20 s (54 points) and 37 s (capped either way) are
// not listed.
TEST_F(ReviewItems, OnlyThePassagesOneSecondFromABoundaryAreListed)
{
    // Tolerance 2 s, 3 points a second, at most 100: the maximum from 36 s.
    struct Case {
        int seconds;
        bool listed;
    } cases[] = {{0, false},  {1, false}, {2, true},   {3, true},  {-3, true},
                 {20, false}, {35, true}, {-36, true}, {37, false}};
    int number = 0;
    std::set<int> expected;
    for (const Case& k : cases) {
        // Crews are numbered 1 upward in case order, so start number 3 is the +2 s case.
        r.addCrew(++number);
        r.flyOnTime(number);
        r.passOff(number, kTP1, k.seconds);
        if (k.listed)
            expected.insert(number);
    }
    const auto items = reviewItems(c, 1);
    EXPECT_EQ(crewsWith(items, ReviewKind::Passage, QStringLiteral("TP 01")), expected);
    // A gate passed on time is no item anywhere but at the T/O slot's edge.
    EXPECT_TRUE(crewsWith(items, ReviewKind::Passage, QStringLiteral("SP")).empty());
    // Crew 3 passed 2 s late, so its value shows the passage at 10:15:02 against a planned TP 01
    // time of 10:15:00.
    const ReviewItem& third = *std::find_if(items.begin(), items.end(), [](const ReviewItem& i) {
        return i.startNumber == 3 && i.kind == ReviewKind::Passage && i.pointName == QStringLiteral("TP 01");
    });
    EXPECT_EQ(third.value, QStringLiteral("10:15:02 (+2 s)"));
    // The item's point is the route index plus one.
    EXPECT_EQ(third.point, kTP1 + 1);
    // 10 × 3600 + 15 × 60 + 2 = 36902, the passage itself and not the planned time.
    EXPECT_EQ(third.secondsOfDay, 10 * 3600 + 15 * 60 + 2);
    EXPECT_EQ(third.mark.state, ReviewState::Unreviewed);
}

// The listed pairs put the late edge of the take-off slot between 60 and 61 s for a normal crew.
// For a low-time crew with the category on, it lies between 30 and 31 s, the 30 set in
// GTolTOPlusB.
TEST_F(ReviewItems, TheTakeOffSlotAndTheLowTimeCrewConstantsDecide)
{
    c.settings.GUkaz_2_Cat = true;
    c.settings.GTolTOPlusB = 30;
    const struct {
        int seconds;
        bool lowTime;
        bool listed;
    } cases[] = {{60, false, true}, {61, false, true}, {59, false, false},
                 {30, true, true},  {31, true, true},  {60, true, false}};
    int number = 0;
    std::set<int> expected;
    for (const auto& k : cases) {
        // The third argument marks the crew as low-time.
        r.addCrew(++number, 100, k.lowTime);
        r.flyOnTime(number);
        r.passOff(number, kTakeOff1, k.seconds);
        if (k.listed)
            expected.insert(number);
    }
    const auto items = reviewItems(c, 1);
    std::set<int> listed;
    // Filtered by the numeric point, the take-off index plus one, rather than by name.
    for (const ReviewItem& item : items)
        if (item.kind == ReviewKind::Passage && item.point == kTakeOff1 + 1)
            listed.insert(item.startNumber);
    EXPECT_EQ(listed, expected);
}

// Crew 1 is evaluated and has no time at TP 03, so only it gets a GateNotFound. Crew 2 never flew
// and crew 3 takes no part, so neither appears. The final loop checks that no other item of any
// kind belongs to them.
TEST_F(ReviewItems, AGateWithoutATimeOnAnEvaluatedFlight)
{
    r.addCrew(1);
    r.addCrew(2);    // not evaluated: no time at all
    r.addCrew(3, 0); // takes no part
    r.flyOnTime(1);
    r.passAt(1, kTP3, 0);
    r.passAt(1, kTP2Untimed, 0); // untimed: missing it is scored, not doubted
    r.flyOnTime(3);
    r.passAt(3, kTP3, 0);
    const auto items = reviewItems(c, 1);
    EXPECT_EQ(crewsWith(items, ReviewKind::GateNotFound, QStringLiteral("TP 03")), std::set<int>{1});
    EXPECT_TRUE(crewsWith(items, ReviewKind::GateNotFound, QStringLiteral("TP 02")).empty());
    for (const ReviewItem& item : items)
        EXPECT_EQ(item.startNumber, 1) << item.value.toStdString();
}

// Every crew is 2 or 3 s late at TP 01 and 3 s early at FP, so each yields at least two items.
// Comparing ids index by index across two calls also requires the item order to be stable. The
// lookup with an upper-cased id must still find the item.
TEST_F(ReviewItems, IdsAreShortStableAndDistinct)
{
    for (int n = 1; n <= 20; ++n) {
        r.addCrew(n);
        r.flyOnTime(n);
        r.passOff(n, kTP1, 2 + n % 2);
        r.passOff(n, kFP, -3);
    }
    const auto first = reviewItems(c, 1);
    const auto again = reviewItems(c, 1);
    ASSERT_EQ(first.size(), again.size());
    std::set<QString> ids;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].id, again[i].id);
        EXPECT_LE(first[i].id.size(), 10);
        ids.insert(first[i].id);
        EXPECT_EQ(findReviewItem(first, first[i].id.toUpper())->value, first[i].value);
    }
    // An id shared by two items would shrink the set below the item count.
    EXPECT_EQ(ids.size(), first.size());
}

// Only the first gap is expected. The second lies away from the gates, as its comment notes, and
// the third crosses SP but lasts only 10 s. The 5 s step between 10:00:20 and 10:00:25 is no gap
// either.
TEST_F(ReviewItems, ALoggerGapCountsNearAGateOnly)
{
    // SP lies at 49.52 N 15.02 E (scoring_route.h places the points).
    const CourseRecord& sp = c.trat[c.courseRowsOf(1)[kSP]];
    // Fails here, rather than at the gap count, if the route's layout moves SP away from the
    // track.
    ASSERT_DOUBLE_EQ(sp.Latit, 49.52);
    r.addCrew(1);
    // Built by hand for the route's only crew row, since loggerGapItems takes the crew directly.
    const ReviewedCrew crew{0, crewIdOf(c.routeCrews(1)[0]), 1, QStringLiteral("Crew 1")};
    const QByteArray track = fix("100000", 49.52, 14.98) + fix("100020", 49.52, 15.06)    // across SP, 20 s
                             + fix("100025", 49.60, 15.06) + fix("100045", 49.60, 14.98)  // 2.4 NM from FP, 20 s
                             + fix("100050", 49.52, 15.00) + fix("100100", 49.52, 15.04); // across SP, 10 s
    const auto items = loggerGapItems(c, 1, crew, trackFixes(track), reviewGates(c, 1));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, ReviewKind::LoggerGap);
    EXPECT_EQ(items[0].pointName, QStringLiteral("SP"));
    EXPECT_EQ(items[0].point, kSP + 1);
    EXPECT_EQ(items[0].value, QStringLiteral("10:00:00-10:00:20 (20 s)"));
    // The gap starts at 10:00:00, 36000 seconds into the day.
    EXPECT_EQ(items[0].secondsOfDay, 36000);
}

// Of the SP entries, only the one at 09:01:00 becomes an item, while the one at 09:02:00 is marked
// as never counted. The TP 01 entries yield a single BelowMinimum.
TEST_F(ReviewItems, CountedFindingsOfTheCrewsEvaluationLog)
{
    QTemporaryDir tmp;
    // The directory path ends in a slash so that file names can be appended to it.
    c.dir = tmp.path() + u'/';
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("RED")));
    // A difference of 1 moves the shown value an hour on, while secondsOfDay stays on the logger
    // clock: 9 × 3600 + 60 = 32460.
    c.settings.GDifCas = 1;
    r.addCrew(5);
    r.flyOnTime(5);
    // Both files sit in the RED subdirectory under names carrying start number 5.
    const QString logger = tmp.filePath(QStringLiteral("RED/05crew.igc"));
    QFile igc(logger);
    ASSERT_TRUE(igc.open(QIODevice::WriteOnly));
    igc.write(fix("090000", 49.40, 15.00) + fix("090002", 49.40, 15.01));
    igc.close();
    QFile log(tmp.filePath(QStringLiteral("RED/05crew_evaluation.log")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("005*\r\n"
              "G 2 1 SP    09.00.00\r\n"
              "* 32 1 SP    090100\r\n"
              "** 32 1 SP    090107\r\n"
              "? 32 1 SP    090109\r\n"
              "? 32 1 SP    090115\r\n"
              "* 32 1 SP    090200\r\n" // never counted
              "? 32 1 SP    090202\r\n"
              "? 32 1 SP    090208\r\n"
              "G 3 1 TP 01 09.05.00\r\n"
              "- 43 1 TP 01 090510 1 5 0 0 False min\r\n"
              "-- 43 1 TP 01 090518 9 5 0 0 False min\r\n"
              "? 43 1 TP 01 090520 9 5 1 2 True min\r\n"
              "? 43 1 TP 01 090526 9 5 1 8 True min\r\n");
    log.close();
    const auto items = reviewItems(c, 1);
    std::vector<ReviewItem> findings;
    for (const ReviewItem& item : items)
        if (item.kind == ReviewKind::OutOfSector || item.kind == ReviewKind::BelowMinimum)
            findings.push_back(item);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].kind, ReviewKind::OutOfSector);
    EXPECT_EQ(findings[0].point, kSP + 1);
    EXPECT_EQ(findings[0].value.left(8), QStringLiteral("10:01:00")) << "local time, one hour on";
    EXPECT_EQ(findings[0].secondsOfDay, 9 * 3600 + 60) << "logger clock";
    EXPECT_EQ(findings[1].kind, ReviewKind::BelowMinimum);
    EXPECT_EQ(findings[1].pointName, QStringLiteral("TP 01"));
    EXPECT_EQ(findings[1].point, kTP1 + 1);
}
