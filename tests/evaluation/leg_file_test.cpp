/*
 * Checks storeLegLines, which copies the leg lines of the evaluator's GPS_ING.TXT into the rows of
 * the GREEN route. The route helper lays the course along one meridian, so each leg's straight
 * length follows from the coordinates and can be compared with the length a line gives. A good
 * file fills each row where a leg ends. A bad line stops the storing at its row and leaves one
 * message in the scripted dialogs. Legs marked as arcs are exempt from the straight-length
 * comparison.
 */
#include "evaluation/leg_file.h"

#include "support/gtest_qt.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace rd;

namespace {

// The latitude `nm` nautical miles north of `lat` on the evaluator's sphere.
double north(double lat, double nm)
{
    // Metres over the sphere's radius give radians, then degrees; only latitude moves, so the leg
    // is pure north. For example, 5.25 NM is 9723 m, about 0.00153 rad or 0.0874 degrees.
    return lat + nm * 1852.0 / 6371229.0 * 180.0 / std::numbers::pi;
}

// The GREEN route T/O, T/O, SP, TP1, TP2, FP, LND, LND along one meridian,
// the legs from the SP of the given lengths; every row starts with a length
// and track of 99.
void route(Competition& c, double leg1 = 5.25, double leg2 = 10.5, double leg3 = 99.99)
{
    const double sp = 50.1;
    // Each turn point is placed its leg length north of the one before, so the coordinates
    // themselves measure 5.25, 10.5 and 99.99 NM by default.
    const double tp1 = north(sp, leg1), tp2 = north(tp1, leg2), fp = north(tp2, leg3);
    const struct {
        int place, leg;
        const char* name;
        double lat, lon;
    } points[] = {{1, 0, "T/O", 50, 15},  {1, 0, "T/O", 50, 15.003}, {2, 0, "SP", sp, 15},  {4, 1, "TP1", tp1, 15},
                  {4, 2, "TP2", tp2, 15}, {5, 3, "FP", fp, 15},      {8, 4, "LND", 52, 17}, {8, 4, "LND", 52, 17.003}};
    ImportingCourse importing(c);
    for (const auto& p : points) {
        CourseRecord r;
        r.CisEt = 2;
        r.CisMi = qint16(p.place);
        r.CisUs = qint16(p.leg);
        r.Misto = QString::fromLatin1(p.name);
        r.Latit = p.lat;
        r.Long = p.lon;
        // Both columns start at 99 so a test can tell a stored value from one the read-back left
        // alone.
        r.DelkaUs = 99;
        r.TUZ = 99;
        // Rows are appended in the order of points, so a row's index is the point's position there
        // (SP at 2, TP1 at 3, LND at 6 and 7).
        c.trat.assignComputed(c.trat.insertComputedRow(), r);
    }
}

const QString kWrongFile = QStringLiteral("File 'GPS_ING.TXT' does not exist or this file is wrong.");

} // namespace

TEST(LegFile, LinesGoToTheRowsWhereTheLegsEnd)
{
    Competition c;
    c.settings.GCisEt = 2;
    route(c);
    ScriptedDialogs dialogs;
    // Six lines for the six rows from the SP on. The first line is the SP's, and each later one
    // belongs to the row where its leg ends.
    EXPECT_TRUE(storeLegLines(
        c, 2, {"00.00,000,N", "05.25,007,N", "10.50,359,A", "99.99,180,N", "99.99,044,N", "00.16,090,N"}, dialogs));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();
    // Rows before the SP and both LND rows end at 0 rather than keeping 99 or taking the LND
    // lines' 99.99 and 0.16. Only TP1, TP2 and FP take the file's values.
    const double lengths[] = {0, 0, 0, 5.25, 10.5, 99.99, 0, 0};
    const int tracks[] = {0, 0, 0, 7, 359, 180, 0, 0};
    for (int k = 0; k < 8; ++k) {
        EXPECT_DOUBLE_EQ(c.trat[k].DelkaUs, lengths[k]) << k;
        EXPECT_EQ(c.trat[k].TUZ, tracks[k]) << k;
        EXPECT_DOUBLE_EQ(c.trat[k].DelkaUsOK, lengths[k]) << k;
    }
}

TEST(LegFile, BadLinesStopTheReadBack)
{
    const QString legLong = QStringLiteral("Entered route data are incorrect!\n     (Leg distance > 99 NM?)");
    const struct {
        const char* what;
        double leg2;
        QStringList lines;
        QString message;
        double firstLeg; // what TP1 holds afterwards
    } cases[] = {
        {"a leg of 100 NM or more",
         123.45,
         {"00.00,000,N", "05.25,007,N", "123.45,090,N", "99.99,001,N", "99.99,044,N", "00.16,090,N"},
         legLong,
         5.25},
        {"a long line of another point: not the leg-distance message",
         10.5,
         {"00.00,000,N", "05.25,007,N", "123.45,090,N", "99.99,001,N", "99.99,044,N", "00.16,090,N"},
         QStringLiteral("Line 3 of 'GPS_ING.TXT' does not belong to row 5 (TP2, leg 2) of the GREEN route: the line "
                        "gives a leg of 123.45 NM, the row's coordinates 10.50 NM. The file was computed for another "
                        "course (a point added, moved or repeated since). Compute the route again; the legs from this "
                        "row on were not stored."),
         5.25},
        {"not a number",
         10.5,
         {"00.00,000,N", "05.25,007,N", "1x.45,090,N", "99.99,001,N", "99.99,044,N", "00.16,090,N"},
         kWrongFile,
         5.25},
        {"a short leg in a 12-character line",
         10.5,
         {"00.00,000,N", "05.25,007,N", "010.50,090,N", "99.99,001,N", "99.99,044,N", "00.16,090,N"},
         kWrongFile,
         5.25},
        // A repeated point dropped by the evaluator: every line one row off.
        {"one line short",
         10.5,
         {"00.00,000,N", "05.25,007,N", "10.50,090,N", "99.99,001,N", "99.99,044,N"},
         QStringLiteral("File 'GPS_ING.TXT' has 5 lines, but the GREEN route has 6 points from the SP on: the file "
                        "was computed for another course. Compute the route again; no leg was stored."),
         99},
    };
    // TP1, at row 3, shows whether storing began before the bad third line (5.25) or not at all
    // (99). Rows 4 and 7 must keep 99 in every case.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Competition c;
        route(c, 5.25, k.leg2);
        ScriptedDialogs dialogs;
        EXPECT_FALSE(storeLegLines(c, 2, k.lines, dialogs));
        EXPECT_EQ(dialogs.texts(), QStringList{k.message});
        EXPECT_DOUBLE_EQ(c.trat[3].DelkaUs, k.firstLeg);
        EXPECT_DOUBLE_EQ(c.trat[4].DelkaUs, 99) << "rows from the bad line on keep their values";
        EXPECT_DOUBLE_EQ(c.trat[7].DelkaUs, 99);
    }
}

TEST(LegFile, ArcLegsAreNotMeasuredStraight)
{
    Competition c;
    c.settings.GCisEt = 2;
    route(c);
    // CircInt is set on row 3, where the TP1 leg starts, so the leg ending at TP2 is an arc. Its
    // 15.70 NM is stored although the coordinates measure 10.5 NM, a mismatch that is refused for
    // a straight leg.
    c.trat.setComputed(3, cdsTrat::CircInt, 1); // TP1 to TP2 flown as an arc: longer than the chord
    ScriptedDialogs dialogs;
    EXPECT_TRUE(storeLegLines(
        c, 2, {"00.00,000,N", "05.25,007,N", "15.70,359,A", "99.99,180,N", "99.99,044,N", "00.16,090,N"}, dialogs));
    EXPECT_DOUBLE_EQ(c.trat[4].DelkaUs, 15.7);
}
