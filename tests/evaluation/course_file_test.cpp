// The course file for the evaluator and the course files for loggers.
#include "evaluation/course_file.h"
#include "evaluation/exchange_files.h"
#include "evaluation/logger_course_files.h"

#include "support/gtest_qt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Every row gets CisEt 1 and ZadanaVyskaMax 99999, which is why "99999" shows in most of the
// expected column lines.
CourseRecord row(int leg, int place, const char* name, double lat, double lon)
{
    CourseRecord r;
    r.CisEt = 1;
    r.CisUs = qint16(leg);
    r.CisMi = qint16(place);
    r.Misto = QString::fromUtf8(name);
    r.Latit = lat;
    r.Long = lon;
    r.ZadanaVyskaMax = 99999;
    return r;
}

// T/O, T/O, SP (arc start), TP ending the arc, a point on a leg, TP, FP, LND, LND.
std::vector<CourseRecord> sampleRoute()
{
    // Nine rows: two T/O, SP, Žďár, X on leg 2, TP 12, FP and two LND; the second T/O and the SP
    // carry a negative latitude and longitude, so the signs in the fixed columns are covered.
    std::vector<CourseRecord> rows = {
        row(0, 1, "T/O", 49.5, 15.25),  row(0, 1, "T/O", -5.5, 123.25), row(0, 2, "SP", 49.123456, -0.5),
        row(1, 4, "Žďár", 49.2, 15.3),  row(2, 3, "X", 49.3, 15.4),     row(12, 4, "TP 12", 49.4, 15.5),
        row(13, 5, "FP", 49.45, 15.55), row(14, 8, "LND", 51.5, 17.25), row(14, 8, "LND", 51.6, 17.35),
    };
    // CircInt 1 makes SP start an arc: SP and the following Žďár both get the centre 49.15 / 15.2
    // in the file, and only SP's line ends in 1.
    rows[2].CircInt = 1;
    rows[2].LatitKruz = 49.15;
    rows[2].LongKruz = 15.2;
    rows[3].LatitKruz = 48.0; // its own centre is not written: the arc's is
    rows[3].ZadanaVyskaMin = 500;
    rows[3].ZadanaVyskaMax = 3000;
    rows[3].AzimBr = 45;
    rows[5].LatitKruz = 47.0; // after a straight leg its own centre is written
    rows[5].LongKruz = 14.0;
    return rows;
}

} // namespace

// Each line holds the leg in two digits and the place in one (leg 12, place 4 gives "124"), the
// name padded to six, latitude and longitude, then minimum, maximum and azimuth in 5, 5 and 3
// digits (500, 3000 and 45 give "0050003000045"), then the centre and an arc flag; the X row has
// no centre columns, so it is 43 characters long against 64.
TEST(CourseFile, FixedColumnsHeaderAndArcCentres)
{
    Settings s;
    s.GSirBrTO = QStringLiteral("100");
    s.GSirBrLet = QStringLiteral("0.50");
    const QStringList lines = courseFileLines(s, sampleRoute());
    const QStringList expected = {
        QStringLiteral("0001002.000.503.000.01045N"),
        QStringLiteral("001T/O   49.500000  15.2500000000099999000  0.000000   0.0000000"),
        QStringLiteral("001T/O   -5.500000 123.2500000000099999000  0.000000   0.0000000"),
        QStringLiteral("002SP    49.123456  -0.5000000000099999000 49.150000  15.2000001"),
        QStringLiteral("014Žďár  49.200000  15.3000000050003000045 49.150000  15.2000000"),
        QStringLiteral("023X     49.300000  15.4000000000099999000"
                       "0"),
        QStringLiteral("124TP 12 49.400000  15.5000000000099999000 47.000000  14.0000000"),
        QStringLiteral("135FP    49.450000  15.5500000000099999000  0.000000   0.0000000"),
        QStringLiteral("148LND   51.500000  17.2500000000099999000  0.000000   0.0000000"),
        QStringLiteral("148LND   51.600000  17.3500000000099999000  0.000000   0.0000000"),
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines[1].size(), 64);
    EXPECT_EQ(lines[5].size(), 43);
}

// courseFileName(2) gives "GPS_OUTG.TXT"; writeExchangeLines ends every line, the last included,
// with CR LF, and writes "Žďár" as four single bytes in Windows-1250.
TEST(CourseFile, WrittenAsWindows1250WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(courseFileName(2));
    EXPECT_EQ(courseFileName(2), QStringLiteral("GPS_OUTG.TXT"));
    QString error;
    ASSERT_TRUE(writeExchangeLines(path, {QStringLiteral("000"), QStringLiteral("014Žďár ")}, &error)) << error;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("000\r\n014\x8E\xEF\xE1r \r\n"));
}

TEST(LoggerCourseFiles, GatesLinesAndWaypoints)
{
    Settings s;
    s.GSirBrTO = QStringLiteral("100");
    s.GSirBrLet = QStringLiteral("0.50");
    s.GSirLinSP = QStringLiteral("2.00");
    s.GSirLinTP = QStringLiteral("3.00");
    // Gate widths are half the setting, with the flight ones turned from nautical miles into
    // metres: GSirBrTO 100 gives 50 for T/O, and GSirBrLet 0.50 gives 0.5 × 1852 / 2 = 463; line
    // widths follow GSirLinSP 2.00 → 1852 for SP and GSirLinTP 3.00 → 2778 for the rest, while X,
    // a point on a leg, has no width and no name in the lines.
    const LoggerCourseFiles files = loggerCourseFiles(s, sampleRoute());
    // Every row but the last two.
    EXPECT_EQ(files.gates, (QStringList{
                               QStringLiteral(" 49.500000,  15.250000,,50,T/O"),
                               QStringLiteral(" -5.500000, 123.250000,,50,T/O"),
                               QStringLiteral(" 49.123456,  -0.500000,,463,SP"),
                               QStringLiteral(" 49.200000,  15.300000,,463,Žďár"),
                               QStringLiteral(" 49.300000,  15.400000,,463,X"),
                               QStringLiteral(" 49.400000,  15.500000,,463,TP 12"),
                               QStringLiteral(" 49.450000,  15.550000,,463,FP"),
                           }));
    EXPECT_EQ(files.lines, (QStringList{
                               QStringLiteral(" 49.500000,  15.250000,,50,T/O"),
                               QStringLiteral(" -5.500000, 123.250000,,50,T/O"),
                               QStringLiteral(" 49.123456,  -0.500000,,1852,SP"),
                               QStringLiteral(" 49.200000,  15.300000,,2778,Žďár"),
                               QStringLiteral(" 49.300000,  15.400000,,"),
                               QStringLiteral(" 49.400000,  15.500000,,2778,TP 12"),
                               QStringLiteral(" 49.450000,  15.550000,,2778,FP"),
                           }));
    // Four header lines, then five waypoints numbered from 1, SP to FP; the T/O and LND rows are
    // not among them.
    ASSERT_EQ(files.waypoints.size(), 4 + 5);
    EXPECT_EQ(files.waypoints[0], QStringLiteral("OziExplorer Waypoint File Version 1.1"));
    EXPECT_EQ(files.waypoints[4],
              QStringLiteral("1,SP, 49.123456,  -0.500000,35640.91155,0,1,3,16777215,16711935,0,0"));
    EXPECT_TRUE(files.waypoints.last().startsWith(QStringLiteral("5,FP,")));
}

TEST(LoggerCourseFiles, MissingRouteDirectoryWritesNothing)
{
    QTemporaryDir dir;
    QString error;
    // Route 3 writes into a BLUE subdirectory that must already exist: without it the call fails,
    // names BLUE in the error and creates nothing; once the directory is made, the three files
    // BLUE.CRS, BLUE.WPT and BLUE_L.CRS are written.
    EXPECT_FALSE(
        writeLoggerCourseFiles(dir.path() + QLatin1Char('/'), 3, loggerCourseFiles(Settings{}, sampleRoute()), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("BLUE"))) << error;
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("BLUE")));
    EXPECT_TRUE(
        writeLoggerCourseFiles(dir.path() + QLatin1Char('/'), 3, loggerCourseFiles(Settings{}, sampleRoute()), &error));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("BLUE"))).entryList(QDir::Files),
              (QStringList{"BLUE.CRS", "BLUE.WPT", "BLUE_L.CRS"}));
}
