// Mode 1: the leg lines of a route, and the command line around it.

#include "command_line.h"
#include "harness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testing_support;

namespace {

// T/O, T/O, SP, TP1, TP2, FP, LND, LND flown north, then east, then south.
std::vector<Row> squareRoute(double lat0, double lon0)
{
    return {
        {0, 1, "T/O", lat0, lon0},       {0, 1, "T/O", lat0, lon0 + 0.001},     {1, 2, "SP", lat0 + 0.1, lon0},
        {2, 4, "TP1", lat0 + 0.2, lon0}, {3, 4, "TP2", lat0 + 0.2, lon0 + 0.2}, {4, 5, "FP", lat0 + 0.1, lon0 + 0.2},
        {5, 8, "LND", lat0, lon0 + 0.1}, {5, 8, "LND", lat0, lon0 + 0.101},
    };
}

// Runs mode 1 with the command line "1,letter,course file,output file" and expects no message. It
// returns the leg lines written to the output file. With "R" every flag is N; with "p" turns are
// marked.
std::vector<std::string> legLines(const std::string& course, const QString& letter = "R")
{
    EvaluatorRun r;
    writeFile(r.path("GPS_OUTR.TXT"), course);
    r.run(QString("1,%1,%2,%3").arg(letter, r.path("GPS_OUTR.TXT"), r.path("GPS_INR.TXT")));
    EXPECT_TRUE(r.messenger.messages.isEmpty()) << r.messenger.messages.join("|").toStdString();
    return readLines(r.path("GPS_INR.TXT"));
}

} // namespace

// The first line is the SP itself, so it always reads 00.00. Each later line holds the distance
// from the previous point with two decimals, a three-digit course and a flag. For example, TP1 to
// TP2 runs 0.2 degree east at latitude 49.2, which is 0.2 × 60.04 × cos 49.2° ≈ 7.85 NM. FP to the
// first LND runs 0.1 degree south and 0.1 degree west, giving hypot(6.00, 3.93) ≈ 7.18.
TEST(RouteLegs, OneLinePerPointFromTheSpWithDistanceCourseAndFlag)
{
    const auto lines = legLines(courseText({}, squareRoute(49.0, 16.0)));
    // 0.1 degree of latitude is 6.004 NM on this sphere.
    const std::vector<std::string> expected = {"00.00,000,N", "06.00,000,N", "07.85,090,N",
                                               "06.00,180,N", "07.18,090,N", "00.04,090,N"};
    EXPECT_EQ(lines, expected);
}

// Legs depend only on differences of position. A route shifted west, or one straddling the zero
// meridian, must give identical lines.
TEST(RouteLegs, SameRouteWestOfGreenwichAndSouthOfTheEquatorGivesTheSameLegs)
{
    const auto east = legLines(courseText({}, squareRoute(49.0, 16.0)));
    const auto west = legLines(courseText({}, squareRoute(49.0, -16.05)));
    const auto acrossGreenwich = legLines(courseText({}, squareRoute(49.0, -0.1)));
    EXPECT_EQ(east, west);
    EXPECT_EQ(east, acrossGreenwich);
    // At 30 S the east-west legs shrink by another cosine. Only the north and south legs, which do
    // not depend on latitude, are compared.
    const auto south = legLines(courseText({}, squareRoute(-30.0, 16.0)));
    ASSERT_EQ(south.size(), 6u);
    EXPECT_EQ(south[1], "06.00,000,N");
    EXPECT_EQ(south[3], "06.00,180,N");
}

TEST(RouteLegs, CourseIsRoundedBeforeNegativesAreTurned)
{
    struct Case {
        double lonShift;
        const char* course;
    };
    // A TP 6 NM north of the SP, pushed west by a fraction of a degree of course.
    const Case cases[] = {{-0.0008, "000"}, {-0.0019, "359"}, {0.0008, "000"}, {0.0019, "001"}};
    for (const Case& c : cases) {
        auto rows = squareRoute(49.0, 16.0);
        rows[3].lon += c.lonShift;
        const auto lines = legLines(courseText({}, rows));
        ASSERT_EQ(lines.size(), 6u);
        // Characters 6 to 8 of a leg line are the course, after "06.00,".
        EXPECT_EQ(lines[1].substr(6, 3), c.course) << c.lonShift;
    }
}

// The CP row's second value is 3, where the turn points have 4.
TEST(RouteLegs, PointsOfKindThreeAreMeasuredOverToTheNextTurn)
{
    auto rows = squareRoute(49.0, 16.0);
    // A check point half way between SP and TP1: the leg to TP1 is still 6 NM.
    rows.insert(rows.begin() + 3, Row{2, 3, "CP", 49.15, 16.0});
    const auto lines = legLines(courseText({}, rows));
    ASSERT_EQ(lines.size(), 7u);
    // The CP line reads 3.00 from the SP, and TP1 still reads 6.00. The leg to TP1 is measured
    // from the SP, not from the CP.
    EXPECT_EQ(lines[1], "03.00,000,N");
    EXPECT_EQ(lines[2], "06.00,000,N");
}

// The last three row values give the arc centre and a 1 or 0, set on TP1 and cleared on TP2.
// moveBy shifts a position in place along a bearing by a number of metres.
TEST(RouteLegs, ArcLegIsMeasuredAlongTheArc)
{
    // TP1 lies west of the centre, TP2 north of it: a quarter circle clockwise.
    const double cLat = 49.2, cLon = 16.1;
    double t1Lat = cLat, t1Lon = cLon, t2Lat = cLat, t2Lon = cLon;
    moveBy(t1Lat, t1Lon, 270.0, 5000.0);
    moveBy(t2Lat, t2Lon, 0.0, 5000.0);
    std::vector<Row> rows = {
        {0, 1, "T/O", 49.0, 16.0},
        {0, 1, "T/O", 49.0, 16.001},
        {1, 2, "SP", 49.1, t1Lon},
        {2, 4, "TP1", t1Lat, t1Lon, 0, 0, 0, cLat, cLon, 1},
        {3, 4, "TP2", t2Lat, t2Lon, 0, 0, 0, cLat, cLon, 0},
        {4, 5, "FP", 49.3, 16.3},
        {5, 8, "LND", 49.0, 16.1},
        {5, 8, "LND", 49.0, 16.101},
    };
    const auto lines = legLines(courseText({}, rows));
    ASSERT_EQ(lines.size(), 6u);
    // A quarter of a 5000 m circle is 5000 / 1852 × π / 2 ≈ 4.24 NM, where the chord would be only
    // 3.82 NM. The tolerance of 0.011 covers the output's two decimals.
    const double quarter = 5000.0 / 1852.0 * 3.14159265358979 / 2.0;
    EXPECT_NEAR(std::stod(lines[2].substr(0, 5)), quarter, 0.011);
}

// TP1 to TP2 bears 120 degrees, a 120 degree right turn from north. TP2 to FP bears 60, a 60
// degree left turn.
TEST(RouteLegs, TurnVariantMarksTurnsOfMoreThanNinetyDegrees)
{
    // SP north to TP1, then 120 degrees right (TP1) and 60 degrees left (TP2).
    double tp2Lat = 49.2, tp2Lon = 16.0, fpLat, fpLon;
    moveBy(tp2Lat, tp2Lon, 120.0, 10000.0);
    fpLat = tp2Lat, fpLon = tp2Lon;
    moveBy(fpLat, fpLon, 60.0, 10000.0);
    std::vector<Row> rows = {
        {0, 1, "T/O", 49.0, 16.0}, {0, 1, "T/O", 49.0, 16.001},   {1, 2, "SP", 49.1, 16.0},
        {2, 4, "TP1", 49.2, 16.0}, {3, 4, "TP2", tp2Lat, tp2Lon}, {4, 5, "FP", fpLat, fpLon},
        {5, 8, "LND", 49.0, 16.1}, {5, 8, "LND", 49.0, 16.101},
    };
    const auto normal = legLines(courseText({}, rows), "R");
    const auto turns = legLines(courseText({}, rows), "p");
    ASSERT_EQ(turns.size(), 6u);
    EXPECT_EQ(turns[1].back(), 'A'); // TP1, 120 degrees
    EXPECT_EQ(turns[2].back(), 'N'); // TP2, 60 degrees
    for (const std::string& l : normal)
        EXPECT_EQ(l.back(), 'N');
}

// With TP1 twice in a row, the copy adds no line, so six lines remain. The identical landing pair
// still gives its own zero line as the last one.
TEST(RouteLegs, DuplicatePointIsDroppedUnlessItIsTheLastPair)
{
    auto rows = squareRoute(49.0, 16.0);
    rows.insert(rows.begin() + 3, rows[3]); // TP1 twice
    rows.back() = rows[rows.size() - 2];    // both landing rows at one spot
    const auto lines = legLines(courseText({}, rows));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "06.00,000,N");
    EXPECT_EQ(lines[5], "00.00,000,N");
}

// Three fields, six fields and an empty line are each refused with the one fixed message. Only the
// course file is left in the folder.
TEST(CommandLine, WrongFieldCountShowsTheMessageAndWritesNothing)
{
    for (const QString& line : {QString("1,R,course.TXT"), QString("2,R,a.TXT,b.TXT,c.igc,d"), QString("")}) {
        EvaluatorRun r;
        writeFile(r.path("course.TXT"), courseText({}, squareRoute(49.0, 16.0)));
        r.run(line);
        EXPECT_EQ(r.messenger.messages, QStringList{QString::fromUtf8("Chybný počet parametrů")}) << line.toStdString();
        EXPECT_EQ(r.files(), QStringList{"course.TXT"});
    }
}

// The separate arguments are joined with blanks and split on commas, and each field is trimmed.
// "1, R , GPS_OUTR.TXT ,GPS_INR.TXT" therefore reads like "1,R,GPS_OUTR.TXT,GPS_INR.TXT". Relative
// names resolve against currentDirectory.
TEST(CommandLine, ArgumentsAreJoinedWithBlanksAndFieldsTrimmed)
{
    EvaluatorRun r;
    writeFile(r.path("GPS_OUTR.TXT"), courseText({}, squareRoute(49.0, 16.0)));
    gateeval::RunSettings s;
    s.arguments = QStringList{"1,", "R", ",", "GPS_OUTR.TXT", ",GPS_INR.TXT"};
    s.currentDirectory = r.dir.path();
    s.messenger = &r.messenger;
    gateeval::runEvaluator(s);
    EXPECT_TRUE(r.messenger.messages.isEmpty());
    EXPECT_EQ(readLines(r.path("GPS_INR.TXT")).size(), 6u);
    EXPECT_EQ(readFile(r.path("GPS_INR.log")), "");
}

// The message names the missing course file, and no output of any kind is created.
TEST(CommandLine, MissingCourseFileOrOutputDirectoryIsNamedAndLeavesNoFile)
{
    EvaluatorRun r;
    r.run(QString("1,R,%1,%2").arg(r.path("GPS_OUTG.TXT"), r.path("GPS_ING.TXT")));
    ASSERT_EQ(r.messenger.messages.size(), 1);
    EXPECT_TRUE(r.messenger.messages[0].contains("GPS_OUTG.TXT"));
    EXPECT_TRUE(r.files().isEmpty());

    // Here the course file exists, but the output's folder does not, and the message names that
    // folder.
    EvaluatorRun r2;
    writeFile(r2.path("GPS_OUTR.TXT"), courseText({}, squareRoute(49.0, 16.0)));
    r2.run(QString("1,R,GPS_OUTR.TXT,%1").arg(r2.path("missing/GPS_INR.TXT")));
    ASSERT_EQ(r2.messenger.messages.size(), 1);
    EXPECT_TRUE(r2.messenger.messages[0].contains("missing"));
}

TEST(CommandLine, LogNameAndRouteLetterFollowTheFileNames)
{
    // The extension is replaced by ".log", or ".log" is appended when the name has none. A dot in
    // a folder name does not count as an extension.
    EXPECT_EQ(gateeval::logPathFor("/c/GPS_INR.TXT"), "/c/GPS_INR.log");
    EXPECT_EQ(gateeval::logPathFor("/c.d/out"), "/c.d/out.log");
    // The letter after "gps_out" is taken in upper case. A name that does not fit that pattern, or
    // that stops at the extension, gives 'X'.
    EXPECT_EQ(gateeval::routeLetter("/c/gps_outb.txt"), QChar('B'));
    EXPECT_EQ(gateeval::routeLetter("/c/course.dat"), QChar('X'));
    EXPECT_EQ(gateeval::routeLetter("/c/.TXT"), QChar('X'));
    EXPECT_EQ(gateeval::routeLetter("/c/x/.TXT"), QChar('X')); // never a separator in a file name
}
