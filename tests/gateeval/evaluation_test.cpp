// Mode 2: passages, findings, result line and log of synthetic flights.

#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

using namespace testing_support;

namespace {

// The route of the leg tests: north to TP1, east to TP2, south to the FP.
struct Route {
    // The default origin; the place-independence test moves it to four other corners of the globe.
    double lat0 = 49.0, lon0 = 16.0;
    std::vector<Row> rows() const
    {
        return {
            {0, 1, "T/O", lat0, lon0, 0, 5000},
            {0, 1, "T/O", lat0, lon0 + 0.001, 0, 5000},
            {1, 2, "SP", lat0 + 0.1, lon0, 0, 5000},
            {2, 4, "TP1", lat0 + 0.2, lon0, 0, 5000},
            {3, 4, "TP2", lat0 + 0.2, lon0 + 0.2, 0, 5000},
            {4, 5, "FP", lat0 + 0.1, lon0 + 0.2, 0, 5000},
            {5, 8, "LND", lat0, lon0 + 0.1},
            {5, 8, "LND", lat0, lon0 + 0.101},
        };
    }
};

// The logger's clock: hh.mm.ss of the day, also for a flight past midnight.
std::string hhmmss(int s)
{
    char b[16];
    // Wraps at 24 hours, so 86410 s prints as 00.00.10.
    std::snprintf(b, sizeof b, "%02d.%02d.%02d", s / 3600 % 24, s / 60 % 60, s % 60);
    return b;
}

// Flies through a point along `bearing`: a fix `before` metres ahead of it,
// the next `after` metres past it. Returns the time of the fix before.
int passThrough(Track& t, double lat, double lon, double bearing, double before, double after)
{
    double aLat = lat, aLon = lon, bLat = lat, bLon = lon;
    moveBy(aLat, aLon, bearing + 180.0, before);
    moveBy(bLat, bLon, bearing, after);
    t.flyTo(aLat, aLon, 90.0);
    // seconds() is the time the next fix will get, so one less is the time of the fix just written
    // at the point before.
    const int at = t.seconds() - 1;
    // Knots that cover `before` + `after` metres in one second, so the very next fix lands past
    // the point; for 10 + 30 m that is about 77.8 kt.
    t.flyTo(bLat, bLon, (before + after) / 0.514444);
    return at;
}

const char* kNoTime = "  .  .  ";

// What can happen on the way; the plain flight passes every point.
struct Options {
    // Goes north-east after the SP and comes at TP2 on bearing 80, never over TP1.
    bool missTp1 = false;
    bool tp1LineOnly = false;
    bool spBackwardsFirst = false;
    // Each of the three timed options starts at `episodeStart`, east of TP1.
    int circleSeconds = 0;   // a circle 30 s after TP1
    int belowSeconds = 0;    // flown at 800 ft 30 s after TP1
    int gapSeconds = 0;      // a recording gap 30 s after TP1
    bool duplicates = false; // every fix of the first leg recorded twice
    // Makes the second record repeat the first one's time.
    bool sameFirstTimes = false;
    int start = 10 * 3600;
};

struct Flown {
    Track track;
    // Times returned by passThrough, the time each point should get in the result.
    int to1 = 0, sp = 0, tp1 = 0, tp2 = 0, fp = 0, lnd = 0;
    // Time of the next fix after the hop east of TP1, where any circle, low flight or gap begins.
    int episodeStart = 0;
};

Flown fly(const Route& r, const Options& o = {})
{
    const double a = r.lat0, b = r.lon0;
    Flown f{Track(a - 0.01, b, o.start)};
    Track& t = f.track;
    if (o.sameFirstTimes)
        t.skip(0); // the second record carries the first one's time
    t.flyTo(a, b - 0.01, 90);
    // Crosses the second T/O point, row 1, so row 0 stays blank.
    f.to1 = passThrough(t, a, b + 0.001, 90.0, 10.0, 30.0);
    if (o.spBackwardsFirst) {
        // Loops north of the SP, crosses it southwards, then turns back south to cross it
        // northwards as usual.
        t.flyTo(a + 0.12, b + 0.02, 90);
        t.flyTo(a + 0.12, b, 90);
        passThrough(t, a + 0.1, b, 180.0, 10.0, 30.0);
        t.flyTo(a + 0.08, b + 0.01, 90);
        t.flyTo(a + 0.08, b, 90);
    } else {
        t.flyTo(a + 0.05, b, 90);
    }
    if (o.duplicates) {
        for (int k = 0; k < 5; ++k)
            t.flyTo(a + 0.06 + 0.002 * k, b, 90).repeatLast();
    }
    f.sp = passThrough(t, a + 0.1, b, 0.0, 10.0, 30.0);
    if (o.missTp1) {
        // North-east, never along a parallel: due east on a parallel is a
        // shade over 90 degrees by the quadrant rule, outside the SP's sector.
        t.flyTo(a + 0.19, b + 0.1, 90);
    } else {
        const double lon = o.tp1LineOnly ? b + 0.004 : b; // about 290 m east
        // With 30 m before and 10 m after, the crossing lies nearer the later fix, so that fix's
        // time is the one expected.
        f.tp1 = passThrough(t, a + 0.2, lon, 0.0, 30.0, 10.0) + 1;
        t.flyTo(a + 0.2, b + 0.02, 90);
        f.episodeStart = t.seconds();
        if (o.circleSeconds)
            t.circle(90.0, 300.0, o.circleSeconds);
        if (o.belowSeconds) {
            t.altitude(800);
            t.flyTo(a + 0.2, b + 0.02 + 0.0006 * o.belowSeconds, 90);
            t.altitude(1500);
        }
        if (o.gapSeconds) {
            t.skip(o.gapSeconds);
            t.flyTo(a + 0.2, b + 0.06, 90);
        }
    }
    f.tp2 = passThrough(t, a + 0.2, b + 0.2, o.missTp1 ? 80.0 : 90.0, 10.0, 30.0);
    f.fp = passThrough(t, a + 0.1, b + 0.2, 180.0, 18.0, 22.0); // t below 0.5: the earlier fix
    t.flyTo(a, b + 0.12, 90);
    // Crosses the second LND point, row 7, so row 6 stays blank.
    f.lnd = passThrough(t, a, b + 0.101, 270.0, 20.4, 19.6) + 1; // t = 0.51: the later
    t.flyTo(a, b + 0.09, 90);
    return f;
}

struct Block {
    // The defaults describe a point that was not passed: blank time, flag N and zero counts.
    std::string time = kNoTime;
    std::string flag = "N";
    std::string below = "00", above = "00", circling = "00";
};

// Result line of the test route written out field by field.
std::string resultLine(const std::string& head, const std::vector<Block>& b)
{
    // Names right-aligned to five characters and each row's two leg fields, as the result writes
    // them.
    const char* names[] = {"  T/O", "  T/O", "   SP", "  TP1", "  TP2", "   FP", "  LND", "  LND"};
    const char* legKind[] = {"00,1", "00,1", "00,2", "02,4", "03,4", "04,5", "05,8", "05,8"};
    std::string line = head;
    for (size_t i = 0; i < 8; ++i)
        line += std::string(",") + legKind[i] + "," + names[i] + "," + b[i].time + "," + b[i].flag + "," + b[i].below
                + "," + b[i].above + "," + b[i].circling;
    return line;
}

// Fills the times of the rows the plain flight passes (1, 2, 3, 4, 5 and 7); rows 0 and 6, the
// first T/O and LND, stay open.
std::vector<Block> passedBlocks(const Flown& f)
{
    std::vector<Block> b(8);
    b[1].time = hhmmss(f.to1);
    b[2].time = hhmmss(f.sp);
    b[3].time = hhmmss(f.tp1);
    b[4].time = hhmmss(f.tp2);
    b[5].time = hhmmss(f.fp);
    b[7].time = hhmmss(f.lnd);
    return b;
}

std::vector<std::string> withMarker(const std::vector<std::string>& log, const std::string& marker)
{
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.rfind(marker, 0) == 0)
            out.push_back(l);
    return out;
}

std::string course(const Route& r = {})
{
    return courseText({}, r.rows());
}

} // namespace

TEST(Evaluation, FlightOverEveryPointGivesTimesAtTheirColumnsAndGateLines)
{
    const Flown f = fly(Route{});
    // With this file name the head becomes "007"; the default name in the other tests gives "001".
    const Evaluation e = evaluateInMemory(course(), f.track.text(), false, "dir/07_crew.igc");
    EXPECT_EQ(e.result, resultLine("007,N,00", passedBlocks(f)));
    ASSERT_EQ(e.result.size(), 8u + 31u * 8u);
    EXPECT_EQ(e.result.substr(20 + 31 * 3, 8), hhmmss(f.tp1)); // column 21 + 31 i

    // The log opens with fifteen lines of one space and then the head number with a star.
    std::vector<std::string> header(15, " ");
    header.push_back("007*");
    ASSERT_GE(e.log.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(e.log.begin(), e.log.begin() + 16), header);
    const std::vector<std::string> events(e.log.begin() + 16, e.log.end());
    // One G line per passed point in flight order, each naming its row index, as in "G 7 5 LND"
    // for row 7, and the fix time.
    const std::vector<std::string> expected = {
        "G 1 0 T/O   " + hhmmss(f.to1), "G 2 1 SP    " + hhmmss(f.sp), "G 3 2 TP1   " + hhmmss(f.tp1),
        "G 4 3 TP2   " + hhmmss(f.tp2), "G 5 4 FP    " + hhmmss(f.fp), "G 7 5 LND   " + hhmmss(f.lnd),
    };
    EXPECT_EQ(events, expected);
}

TEST(Evaluation, SameFlightAnywhereOnEarthGivesTheSameResult)
{
    const std::string reference = evaluateInMemory(course(), fly(Route{}).track.text()).result;
    // Just west of Greenwich, far west, and the southern hemisphere on both sides.
    for (const Route r : {Route{49.0, -0.05}, Route{49.0, -16.0}, Route{-33.0, 151.0}, Route{-33.0, -70.0}}) {
        const Flown f = fly(r);
        const Evaluation e = evaluateInMemory(course(r), f.track.text());
        EXPECT_EQ(e.result, resultLine("001,N,00", passedBlocks(f))) << r.lat0 << " " << r.lon0;
        EXPECT_EQ(e.result.size(), reference.size());
    }
}

TEST(Evaluation, MissedTurnPointStaysBlankAndTheNextOneIsTaken)
{
    Options o;
    o.missTp1 = true;
    const Flown f = fly(Route{}, o);
    const Evaluation e = evaluateInMemory(course(), f.track.text());
    auto blocks = passedBlocks(f);
    // Only TP1 is blank; TP2 and the points after it are still timed.
    blocks[3].time = kNoTime;
    EXPECT_EQ(e.result, resultLine("001,N,00", blocks));
}

TEST(Evaluation, CrossingOnlyTheExtendedLineMarksThePointWithoutTime)
{
    Options o;
    o.tp1LineOnly = true;
    const Flown f = fly(Route{}, o);
    const Evaluation e = evaluateInMemory(course(), f.track.text());
    auto blocks = passedBlocks(f);
    blocks[3].time = kNoTime;
    EXPECT_EQ(e.result, resultLine("001,N,00", blocks));
    // Passing beside TP1 crosses only its extended line: the result stays blank and a single L
    // line records it with the later fix's time.
    EXPECT_EQ(withMarker(e.log, "L "), std::vector<std::string>{"L 3 2 TP1   " + hhmmss(f.tp1) + " 2 1"});
}

TEST(Evaluation, StartPointCrossedBackwardsIsFlaggedAndCountedBeforeTheStart)
{
    Options o;
    o.spBackwardsFirst = true;
    const Flown f = fly(Route{}, o);
    const Evaluation e = evaluateInMemory(course(), f.track.text());
    auto blocks = passedBlocks(f);
    // The southward crossing flags the SP "A" and counts as one circling episode there, before the
    // start.
    blocks[2].flag = "A";
    blocks[2].circling = "01";
    EXPECT_EQ(e.result, resultLine("001,N,00", blocks));
    const auto qq = withMarker(e.log, "QQ ");
    ASSERT_EQ(qq.size(), 1u);
    EXPECT_EQ(qq[0].substr(0, 12), "QQ 1 0 T/O  ");
    EXPECT_EQ(qq[0].substr(21), " 1 1 0 1 1");
}

TEST(Evaluation, CircleOnALegIsOneFindingCarriedToTheNextPassedPoint)
{
    Options o;
    o.circleSeconds = 60;
    const Flown f = fly(Route{}, o);
    const Evaluation e = evaluateInMemory(course(), f.track.text());
    auto blocks = passedBlocks(f);
    blocks[4].circling = "01";
    EXPECT_EQ(e.result, resultLine("001,N,00", blocks));
    const auto outside = withMarker(e.log, "* ");
    const auto long_ = withMarker(e.log, "** ");
    ASSERT_EQ(outside.size(), 5u); // 1 to 5 s outside
    EXPECT_FALSE(long_.empty());
    EXPECT_EQ(outside[0].substr(0, 13), "* 43 2 TP1   ");
}

TEST(Evaluation, EightSecondsBelowTheMinimumIsOneFindingWithItsLogLines)
{
    Route r;
    std::vector<Row> rows = r.rows();
    rows[3].minAlt = 1000; // the leg after TP1
    Options o;
    o.belowSeconds = 8;
    // `fly` uses only the origin of `r`, so the flight matches the default route while the course
    // takes the changed rows.
    const Flown f = fly(r, o);
    const Evaluation e = evaluateInMemory(courseText({}, rows), f.track.text());
    auto blocks = passedBlocks(f);
    blocks[4].below = "01";
    EXPECT_EQ(e.result, resultLine("001,N,00", blocks));

    // Each of the 8 low seconds is logged: "- " for the first five and "-- " after, the flag
    // turning True from the seventh; then five "?" lines count the seconds back above the minimum,
    // the first carrying the total 8.
    const int s = f.episodeStart;
    // The log's time form: hhmmss with no dots.
    auto six = [](int sec) {
        char b[16];
        std::snprintf(b, sizeof b, "%02d%02d%02d", sec / 3600 % 24, sec / 60 % 60, sec % 60);
        return std::string(b);
    };
    std::vector<std::string> expected;
    for (int k = 1; k <= 8; ++k)
        expected.push_back(std::string(k > 5 ? "-- " : "- ") + "43 2 TP1   " + six(s + k - 1) + " " + std::to_string(k)
                           + " 5 " + (k > 6 ? "1" : "0") + " 0 " + (k > 6 ? "True" : "False") + " min");
    for (int k = 1; k <= 5; ++k)
        expected.push_back("? 43 2 TP1   " + six(s + 7 + k) + " " + (k == 1 ? "8" : "0") + " 5 1 " + std::to_string(k)
                           + " True min");
    std::vector<std::string> altitudeLines;
    for (const auto& l : e.log)
        if (l.find(" min") != std::string::npos)
            altitudeLines.push_back(l);
    EXPECT_EQ(altitudeLines, expected);
}

TEST(Evaluation, RecordingGapAtSpeedIsReportedWithTheLegOfTheLastPoint)
{
    Options o;
    o.gapSeconds = 12;
    const Flown f = fly(Route{}, o);
    const Evaluation e = evaluateInMemory(course(), f.track.text());
    // A gap at speed changes the head itself: flag A with count 02.
    EXPECT_EQ(e.result.substr(0, 8), "001,A,02");
    const auto gaps = withMarker(e.log, "T ");
    ASSERT_EQ(gaps.size(), 1u);
    // The T line names TP1, the last point passed, though the gap lies on the leg after it.
    EXPECT_EQ(gaps[0], "T 3 2 TP1   " + hhmmss(f.episodeStart + 11));
}

TEST(Evaluation, DuplicateFixesAndARepeatedFirstTimeChangeNothing)
{
    const std::string plain = evaluateInMemory(course(), fly(Route{}).track.text()).result;
    Options o;
    o.duplicates = true;
    const Flown d = fly(Route{}, o);
    EXPECT_EQ(evaluateInMemory(course(), d.track.text()).result, resultLine("001,N,00", passedBlocks(d)));
    Options same;
    same.sameFirstTimes = true;
    // The repeated first time shifts no point either: each still gets the time its fly run
    // returned.
    const Flown s = fly(Route{}, same);
    EXPECT_EQ(evaluateInMemory(course(), s.track.text()).result, resultLine("001,N,00", passedBlocks(s)));
}

TEST(Evaluation, FileWithoutFixRecordsLeavesEveryPointOpenAndNoLog)
{
    // Only an A and an HFDTE record, no fixes at all.
    const Evaluation e = evaluateInMemory(course(), "AXXX\r\nHFDTE010126\r\n", false, "abc.igc");
    EXPECT_EQ(e.result, resultLine("000,N,00", std::vector<Block>(8)));
    EXPECT_TRUE(e.log.empty());
}

namespace {
// A log or result line with every clock time blanked out.
std::string withoutTimes(const std::string& line)
{
    // Dotted result times and six-digit log times alike become "~".
    static const std::regex time(R"(\d\d\.\d\d\.\d\d|\b\d{6}\b)");
    return std::regex_replace(line, time, "~");
}

std::vector<std::string> withoutTimes(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const auto& l : lines)
        out.push_back(withoutTimes(l));
    return out;
}
} // namespace

TEST(Evaluation, FlightAcrossMidnightIsCheckedAsByDay)
{
    Route r;
    std::vector<Row> rows = r.rows();
    rows[3].minAlt = 1000; // the leg after TP1
    struct Case {
        const char* what;
        Options o;
        // Negative values put midnight before the episode: -10 lands it in the quiet seconds after
        // TP1.
        int midnight; // seconds after the start of the episode
        std::string found;
    };
    Options below, circle, gap;
    below.belowSeconds = 8;
    circle.circleSeconds = 60;
    gap.gapSeconds = 12;
    const Case cases[] = {
        {"quiet seconds after TP1 across midnight", below, -10, "TP2,~,N,01,00,00"},
        {"below the minimum across midnight", below, 3, "TP2,~,N,01,00,00"},
        {"circling across midnight", circle, 2, "TP2,~,N,00,00,01"},
        {"recording gap across midnight", gap, 5, "001,A,02"},
    };
    for (const Case& c : cases) {
        for (bool turnVariant : {false, true}) {
            const Flown day = fly(r, c.o);
            Options night = c.o;
            // Moves the start so the episode begins `midnight` seconds before 24 h; with
            // `midnight` 3 it begins at 86397.
            night.start = 24 * 3600 - (day.episodeStart - c.o.start) - c.midnight;
            const Flown late = fly(r, night);
            ASSERT_EQ(late.episodeStart + c.midnight, 24 * 3600);
            const Evaluation byDay = evaluateInMemory(courseText({}, rows), day.track.text(), turnVariant);
            const Evaluation acrossMidnight = evaluateInMemory(courseText({}, rows), late.track.text(), turnVariant);
            const std::string what = std::string(c.what) + (turnVariant ? " P" : "");
            ASSERT_NE(withoutTimes(byDay.result).find(c.found), std::string::npos) << what;
            EXPECT_EQ(withoutTimes(acrossMidnight.result), withoutTimes(byDay.result)) << what;
            // The log, not only the result, must match line for line once times are blanked.
            EXPECT_EQ(withoutTimes(acrossMidnight.log), withoutTimes(byDay.log)) << what;
            // The times written stay those of the logger's clock.
            auto blocks = passedBlocks(late);
            EXPECT_EQ(acrossMidnight.result.substr(20 + 31 * 4, 8), blocks[4].time) << what;
            // The wrapped clock puts TP2 shortly after 00.00.00 rather than past 24.00.00.
            EXPECT_LT(blocks[4].time, "01.00.00") << what;
        }
    }
}
