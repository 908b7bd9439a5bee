// The "P" variant: turn monitoring at marked points and the turn-point circle.

#include "harness.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// TP2's position is kept so the track can fly to it.
struct TurnRoute {
    std::vector<Row> rows;
    double tp2Lat, tp2Lon;
};

// North over the SP to TP1, then a turn of 120 degrees to `side` (+1 right).
TurnRoute turnRoute(int side)
{
    TurnRoute r;
    r.tp2Lat = 49.2, r.tp2Lon = 16.0;
    // The bearing is 480 for a right turn, the same direction as 120, and 240 for a left one. FP
    // lies 10 km further along the same bearing.
    const double bearing = 360.0 + side * 120.0;
    moveBy(r.tp2Lat, r.tp2Lon, bearing, 10000.0);
    double fpLat = r.tp2Lat, fpLon = r.tp2Lon;
    moveBy(fpLat, fpLon, bearing, 10000.0);
    r.rows = {
        {0, 1, "T/O", 49.0, 16.0, 0, 5000},
        {0, 1, "T/O", 49.0, 16.001, 0, 5000},
        {1, 2, "SP", 49.1, 16.0, 0, 5000},
        {2, 4, "TP1", 49.2, 16.0, 0, 5000},
        {3, 4, "TP2", r.tp2Lat, r.tp2Lon, 0, 5000},
        {4, 5, "FP", fpLat, fpLon, 0, 5000},
        {5, 8, "LND", 48.9, 16.0},
        {5, 8, "LND", 48.9, 16.001},
    };
    return r;
}

// Takes off, passes SP and TP1 northbound, holds north for `holdSeconds`,
// then heads for TP2.
Track flyTurn(const TurnRoute& r, int holdSeconds)
{
    Track t(48.99, 16.0, 36000);
    t.flyTo(49.0, 15.99, 90);
    t.flyTo(49.0, 16.0015, 90);
    t.flyTo(49.19, 16.0, 90);
    // 49.2003 is just north of TP1, about 33 m past it.
    t.flyTo(49.2003, 16.0, 90);
    if (holdSeconds)
        t.flyTo(49.2003 + holdSeconds * 46.3 / 111200.0, 16.0, 90);
    t.flyTo(r.tp2Lat, r.tp2Lon, 90);
    return t;
}

std::vector<std::string> marked(const std::vector<std::string>& log, const std::string& marker)
{
    std::vector<std::string> out;
    // rfind at position 0 tests whether the line starts with the marker.
    for (const auto& l : log)
        if (l.rfind(marker, 0) == 0)
            out.push_back(l);
    return out;
}

char tp1Flag(const std::string& result)
{
    // TP1's flag is at index 29 + 31 × 3 = 122 of the result line.
    return result.at(29 + 31 * 3);
}

} // namespace

TEST(TurnMonitoring, OrdinaryTurnsOfBothSidesAreCompletedTheShortWay)
{
    for (int side : {+1, -1}) {
        const TurnRoute r = turnRoute(side);
        // The last argument true selects the turn variant.
        const auto e = evaluateInMemory(courseText({}, r.rows), flyTurn(r, 0).text(), true);
        EXPECT_EQ(tp1Flag(e.result), 'A') << side;
        const auto start = marked(e.log, "Z ");
        const auto done = marked(e.log, "K ");
        ASSERT_EQ(start.size(), 1u) << side;
        ASSERT_EQ(done.size(), 1u) << side;
        // Exactly one start (Z) line and one completion (K) line are logged for TP1, plus progress
        // (P) lines. A "U 43" line shows the track inside the turn-point circle.
        EXPECT_EQ(start[0].substr(0, 12), "Z 3 2 TP1   ");
        EXPECT_EQ(done[0].substr(0, 12), "K 3 2 TP1   ");
        EXPECT_FALSE(marked(e.log, "P 3 ").empty());
        EXPECT_FALSE(marked(e.log, "U 43 2 TP1   ").empty()); // inside the turn-point circle
    }
}

TEST(TurnMonitoring, TurnNotFlownWithinHundredSecondsEndsWithoutCompletion)
{
    const TurnRoute r = turnRoute(+1);
    // After a 120 s hold, the turn is started but never completed, so there is no K line and the
    // flag stays N.
    const auto e = evaluateInMemory(courseText({}, r.rows), flyTurn(r, 120).text(), true);
    EXPECT_EQ(tp1Flag(e.result), 'N');
    EXPECT_EQ(marked(e.log, "Z ").size(), 1u);
    EXPECT_TRUE(marked(e.log, "K ").empty());
}

TEST(TurnMonitoring, NormalVariantMonitorsNothing)
{
    const TurnRoute r = turnRoute(+1);
    // With false, the normal variant writes no Z, K, P or U lines, and TP1's flag is N.
    const auto e = evaluateInMemory(courseText({}, r.rows), flyTurn(r, 0).text(), false);
    EXPECT_EQ(tp1Flag(e.result), 'N');
    for (const char* m : {"Z ", "K ", "P ", "U "})
        EXPECT_TRUE(marked(e.log, m).empty()) << m;
}
