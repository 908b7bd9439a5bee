// Circling episodes, their enabling and the sector's width.

#include "harness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_support;

namespace {

// Eight rows: two T/O, SP, TP1, TP2, FP and two LND; `tp2Azimuth` goes into the TP2 row only, as
// the gate azimuth that the sector test widens.
std::vector<Row> route(int tp2Azimuth = 0)
{
    return {
        {0, 1, "T/O", 49.0, 16.0, 0, 5000},
        {0, 1, "T/O", 49.0, 16.001, 0, 5000},
        {1, 2, "SP", 49.1, 16.0, 0, 5000},
        {2, 4, "TP1", 49.2, 16.0, 0, 5000},
        {3, 4, "TP2", 49.2, 16.2, 0, 5000, tp2Azimuth},
        {4, 5, "FP", 49.1, 16.2, 0, 5000},
        {5, 8, "LND", 49.0, 16.1},
        {5, 8, "LND", 49.0, 16.101},
    };
}

// One straight stretch for Track::head: `bearing` in degrees, flown for `seconds`.
struct Leg {
    double bearing;
    int seconds;
};

// Over the SP; then `afterSp`; over TP1; 20 s east, then `afterTp1`; on to TP2.
std::string flight(const std::vector<Leg>& afterSp, const std::vector<Leg>& afterTp1, int eastFirst = 20)
{
    Track t(48.99, 16.0, 36000);
    // West of the T/O, east across both T/O points to 16.0015, then fixes 0.0005 degrees either
    // side of the SP's latitude so one pair of fixes brackets it.
    t.flyTo(49.0, 15.99, 90).flyTo(49.0, 16.0015, 90).flyTo(49.0995, 16.0, 90).flyTo(49.1005, 16.0, 90);
    for (const Leg& l : afterSp)
        t.head(l.bearing, l.seconds);
    // The same bracket around TP1, then a short hop east and `eastFirst` seconds on bearing 80
    // before the legs under test begin.
    t.flyTo(49.1995, 16.0, 90).flyTo(49.2005, 16.0, 90).flyTo(49.2, 16.003, 90).head(80, eastFirst);
    for (const Leg& l : afterTp1)
        t.head(l.bearing, l.seconds);
    // Brackets TP2 on its parallel; the FP and LND are never reached.
    t.flyTo(49.2, 16.195, 90).flyTo(49.2, 16.205, 90);
    return t.text();
}

// Point i's block starts at 8 + 31 i, and its last two characters, at offset 29, hold the circling
// count: 8 + 29 = 37.
std::string circlingAt(const std::string& result, int point)
{
    return result.substr(37 + 31 * point, 2);
}

} // namespace

TEST(CirclingChecks, EpisodesCountOnceAndEndAfterFiveSecondsInside)
{
    struct Case {
        const char* what;
        std::vector<Leg> legs;
        const char* count;
    };
    // Five seconds off the leg gives nothing and six give one episode; three seconds back on
    // course between two outings join them into one, while six seconds back split them into two.
    const Case cases[] = {
        {"5 s backwards", {{200, 5}}, "00"},
        {"6 s backwards", {{200, 6}}, "01"},
        {"back for 3 s between", {{200, 6}, {80, 3}, {200, 6}}, "01"},
        {"back for 6 s between", {{200, 6}, {80, 6}, {200, 6}}, "02"},
        {"a full circle", {{170, 3}, {260, 3}, {350, 3}, {80, 3}}, "01"},
    };
    for (const Case& c : cases) {
        const auto e = evaluateInMemory(courseText({}, route()), flight({}, c.legs));
        EXPECT_EQ(circlingAt(e.result, 4), c.count) << c.what; // found after TP1, shown at TP2
    }
}

TEST(CirclingChecks, AfterTheSpAtOnceAfterATurnPointOnlyPastTheQuietSeconds)
{
    // Outside at once after the SP the episode counts at TP1 (point 3); with `eastFirst` 0 the
    // same outing right after TP1 falls in the quiet seconds and counts nothing.
    const auto afterSp = evaluateInMemory(courseText({}, route()), flight({{200, 8}, {0, 10}}, {}));
    EXPECT_EQ(circlingAt(afterSp.result, 3), "01");
    const auto early = evaluateInMemory(courseText({}, route()), flight({}, {{200, 8}}, 0));
    EXPECT_EQ(circlingAt(early.result, 4), "00");
}

TEST(CirclingChecks, GateAzimuthOnTheNextPointWidensTheSector)
{
    const std::vector<Leg> wide = {{205, 8}}; // 125 degrees off the leg
    // The same 8 s outing counts over a plain leg but not once TP2 carries azimuth 90.
    EXPECT_EQ(circlingAt(evaluateInMemory(courseText({}, route()), flight({}, wide)).result, 4), "01");
    EXPECT_EQ(circlingAt(evaluateInMemory(courseText({}, route(90)), flight({}, wide)).result, 4), "00");
    const std::vector<Leg> back = {{265, 8}}; // 175 degrees off: outside even then
    EXPECT_EQ(circlingAt(evaluateInMemory(courseText({}, route(90)), flight({}, back)).result, 4), "01");
}

TEST(CirclingChecks, SectorFollowsAnArcLeg)
{
    // Three quarters of a circle clockwise around C from TP1 (west of C)
    // to TP2 (south of C): flown along the arc it is no backtracking; the
    // same flight over a straight leg is.
    const double cLat = 49.3, cLon = 16.0, radius = 5000.0;
    // TP1 lies 5 km due west of C and TP2 5 km due south.
    double t1Lat = cLat, t1Lon = cLon, t2Lat = cLat, t2Lon = cLon;
    moveBy(t1Lat, t1Lon, 270.0, radius);
    moveBy(t2Lat, t2Lon, 180.0, radius);
    // With `legType` 1 both turn-point rows carry C as a centre, and TP1 also carries the type;
    // with 0 the centre fields are zero, so the leg is straight.
    auto rows = [&](int legType) {
        return std::vector<Row>{
            {0, 1, "T/O", 49.0, t1Lon, 0, 5000},
            {0, 1, "T/O", 49.0, t1Lon + 0.001, 0, 5000},
            {1, 2, "SP", 49.2, t1Lon, 0, 5000},
            {2, 4, "TP1", t1Lat, t1Lon, 0, 5000, 0, cLat, cLon, legType},
            {3, 4, "TP2", t2Lat, t2Lon, 0, 5000, 0, legType ? cLat : 0.0, legType ? cLon : 0.0, 0},
            {4, 5, "FP", t2Lat, t2Lon - 0.1, 0, 5000},
            {5, 8, "LND", 49.0, 16.1},
            {5, 8, "LND", 49.0, 16.101},
        };
    };
    Track t(48.99, t1Lon, 36000);
    t.flyTo(49.0, t1Lon - 0.01, 90)
        .flyTo(49.0, t1Lon + 0.0015, 90)
        .flyTo(49.19, t1Lon, 90)
        .flyTo(t1Lat - 0.0005, t1Lon, 90);
    // 511 fixes from bearing 270 to 540, that is round to 180, clockwise around C at the leg's
    // radius.
    for (int k = 0; k <= 510; ++k) {
        double la = cLat, lo = cLon;
        moveBy(la, lo, 270.0 + 270.0 * k / 510.0, radius);
        t.flyTo(la, lo, 200);
    }
    t.flyTo(t2Lat, t2Lon - 0.003, 90).flyTo(t2Lat, t2Lon - 0.095, 90).flyTo(t2Lat, t2Lon - 0.105, 90);

    const auto arc = evaluateInMemory(courseText({}, rows(1)), t.text());
    // Both turn points get a time, so the arc itself was flown through them.
    EXPECT_NE(arc.result.substr(20 + 31 * 3, 8), "  .  .  ");
    EXPECT_NE(arc.result.substr(20 + 31 * 4, 8), "  .  .  ");
    EXPECT_EQ(circlingAt(arc.result, 4), "00");
    auto longEpisodes = [](const Evaluation& e) {
        // Counts log lines beginning "** ", which appear only once an outing has run past its
        // first five seconds.
        return std::count_if(e.log.begin(), e.log.end(), [](const std::string& l) { return l.rfind("** ", 0) == 0; });
    };
    EXPECT_EQ(longEpisodes(arc), 0);
    const auto straight = evaluateInMemory(courseText({}, rows(0)), t.text());
    EXPECT_GT(longEpisodes(straight), 0);
}
