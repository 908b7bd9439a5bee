// Course drawings: leg pieces, gates, and the KML and GPX documents.
#include "course/course_exports.h"

#include "common/geodesy.h"
#include "course_rows.h"
#include "support/gtest_qt.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

using namespace rd;

namespace {

constexpr double kPi = std::numbers::pi;

// Plain degrees to radians for Dist and AzimutP, which take radians.
double rad(double d)
{
    return d * kPi / 180;
}

// The central angle in radians between a and b; times kDrawingEarthRadius it gives the metres used
// for the take-off gate check.
double distance(const GeoPoint& a, const GeoPoint& b)
{
    return Dist(rad(b.lon), rad(b.lat), rad(a.lon), rad(a.lat));
}

// The course from a to b: AzimutP takes the target point first and the start last.
double course(const GeoPoint& a, const GeoPoint& b)
{
    return AzimutP(rad(b.lon), rad(b.lat), rad(a.lon), rad(a.lat));
}

// Difference of two directions folded into [0, pi/2]: 0 along, pi/2 across.
double angleBetweenLines(double a, double b)
{
    // Opposite directions fold together. Example: for 0.1 and 3.0 the difference 2.9 is more than
    // pi/2, so the result is pi minus 2.9, about 0.24.
    double d = std::fmod(std::fabs(a - b), kPi);
    return d > kPi / 2 ? kPi - d : d;
}

// T/O, T/O, SP, TP1 (arc clockwise to TP2 around C), TP2, TP3 (gate azimuth
// 45, dashed to the FP), FP, LND, LND.
std::vector<CourseRecord> drawnRoute()
{
    Competition c;
    // Fields are point number, leg, name, latitude, longitude; TP 01 adds 1 and an arc centre, TP
    // 03 a gate azimuth of 45. The name "A&B<" exercises XML escaping, and the far-off landing
    // rows must not be drawn.
    addRoute(c, 1,
             {{1, 0, "T/O", 50.0000, 15.0000},
              {1, 0, "T/O", 50.0010, 15.0020},
              {2, 0, "SP", 50.1000, 15.1000},
              {4, 1, "A&B<", 50.3000, 15.1000, 1, 50.2000, 15.1000},
              {4, 2, "TP 02", 50.1000, 15.1000},
              {4, 3, "TP 03", 50.1000, 15.5000, 0, 0, 0, 45},
              {5, 4, "FP", 50.0000, 15.3000},
              {8, 5, "LND", 52.0000, 17.0000},
              {8, 5, "LND", 52.0010, 17.0020}});
    return c.trat.rows();
}

} // namespace

TEST(CourseDrawing, StraightArcAndDashedLegs)
{
    const auto rows = drawnRoute();
    const auto pieces = courseLegPieces(rows);
    // SP-TP1 straight, TP1-TP2 arc, TP2-TP3 straight, TP3-FP dashed (13 dashes).
    ASSERT_EQ(pieces.size(), 1u + 1u + 1u + 13u);
    EXPECT_EQ(pieces[0].size(), 2u);
    ASSERT_EQ(pieces[1].size(), 61u);
    for (std::size_t i = 2; i < 16; ++i)
        EXPECT_EQ(pieces[i].size(), 2u);

    // The arc keeps its radius around the centre and runs clockwise, east of
    // the centre, from the north point to the south point.
    const GeoPoint centre{50.2, 15.1};
    const double radius = distance(centre, {50.3, 15.1});
    for (const GeoPoint& p : pieces[1]) {
        EXPECT_NEAR(distance(centre, p), radius, radius * 1e-3);
        EXPECT_GE(p.lon, 15.1 - 1e-9);
    }
    // Index 30 is the middle of 61 points, half way along the clockwise arc from north to south,
    // so it lies level with the centre.
    const GeoPoint middle = pieces[1][30];
    EXPECT_NEAR(middle.lat, 50.2, 0.01);

    // Dashes cover every other 25th of the leg.
    const double leg = distance({50.1, 15.5}, {50.0, 15.3});
    // The first dash starts at TP 03 and is one 25th of the leg long; the last ends at the FP, so
    // both ends of the leg are dashed.
    EXPECT_NEAR(distance(pieces[3][0], {50.1, 15.5}), 0, leg * 1e-3);
    EXPECT_NEAR(distance(pieces[3][0], pieces[3][1]), leg / 25, leg * 1e-3);
    EXPECT_NEAR(distance(pieces[15][1], {50.0, 15.3}), 0, leg * 1e-3);
}

TEST(CourseDrawing, GatesLieAcrossTheLegs)
{
    const auto rows = drawnRoute();
    // A width of 1.0 gives gates one nautical mile (1852 m) wide, and 200.0 gives take-off gates
    // 200 m long, as the checks below show.
    const auto gates = courseGates(rows, 1.0, 200.0);
    ASSERT_EQ(gates.size(), 5u + 2u); // SP .. FP, then the two take-off gates
    const double widthRadians = 1852.0 / kDrawingEarthRadius;

    struct Expect {
        std::size_t gate;
        GeoPoint at;
        double flight; // direction of flight through the gate
    };
    const Expect expectations[] = {
        {0, {50.1, 15.1}, course({50.1, 15.1}, {50.3, 15.1})}, // SP: towards TP1
        {1, {50.3, 15.1}, course({50.1, 15.1}, {50.3, 15.1})}, // TP1: from the SP
        {2, {50.1, 15.1}, kPi / 2},                            // end of the arc: along the radius
        {3, {50.1, 15.5}, kPi / 4},                            // gate azimuth 45
        {4, {50.0, 15.3}, course({50.1, 15.5}, {50.0, 15.3})}, // FP: from TP3
    };
    for (const Expect& e : expectations) {
        const GateLine& g = gates[e.gate];
        EXPECT_NEAR(distance(g.a, g.b), widthRadians, widthRadians * 1e-3) << e.gate;
        const GeoPoint mid{(g.a.lat + g.b.lat) / 2, (g.a.lon + g.b.lon) / 2};
        EXPECT_NEAR(distance(mid, e.at), 0, widthRadians * 1e-2) << e.gate;
        // Every gate must lie across its direction of flight, within 0.01 radians of a right
        // angle.
        EXPECT_NEAR(angleBetweenLines(course(g.a, g.b), e.flight), kPi / 2, 0.01) << e.gate;
    }
    const GateLine& takeOff = gates[5];
    EXPECT_NEAR(distance(takeOff.a, takeOff.b) * kDrawingEarthRadius, 200, 0.5);
}

TEST(CourseExports, KmlHasLegsGatesCentresAndNamedPoints)
{
    const auto rows = drawnRoute();
    const QString kml = courseKml(rows, Settings{});
    QXmlStreamReader xml(kml);
    int lines = 0, points = 0;
    QStringList names;
    bool inPlacemark = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // Once the first Placemark has started, every name element that follows is collected,
        // giving the five point names in route order.
        if (xml.isStartElement() && xml.name() == QLatin1String("Placemark"))
            inPlacemark = true;
        if (xml.isStartElement() && xml.name() == QLatin1String("LineString"))
            ++lines;
        if (xml.isStartElement() && xml.name() == QLatin1String("Point"))
            ++points;
        if (inPlacemark && xml.isStartElement() && xml.name() == QLatin1String("name"))
            names << xml.readElementText();
        if (xml.isStartElement() && xml.name() == QLatin1String("coordinates")) {
            // Tuples are "lon,lat,alt" separated by blanks, nothing inside a tuple.
            const QStringList tuples = xml.readElementText().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& t : tuples)
                EXPECT_EQ(t.split(QLatin1Char(',')).size(), 3) << t;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString();
    EXPECT_TRUE(kml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    // Sixteen leg pieces plus seven gates give one LineString each.
    EXPECT_EQ(lines, 16 + 7);
    EXPECT_EQ(points, 1 + 5); // one arc centre, five named points
    EXPECT_EQ(names, (QStringList{"SP", "A&B<", "TP 02", "TP 03", "FP"}));
    EXPECT_TRUE(kml.contains(QStringLiteral("<name>A&amp;B&lt;</name>")));
}

TEST(CourseExports, NamesLoseWhatXmlForbids)
{
    Competition c;
    addRoute(c, 1, {{1, 0, "T/O", 50.0, 15.0}, {1, 0, "T/O", 50.001, 15.002}, {2, 0, "SP", 50.1, 15.1}});
    // The name gets control characters and a NUL; set must return non-empty text. Both documents
    // must still parse, and the name must appear as SP.
    EXPECT_FALSE(c.trat.set(2, cdsTrat::Misto, QStringLiteral("S\x01P") + QChar(0) + QStringLiteral("\x1b")).isEmpty());
    addRoute(c, 1, {{4, 1, "TP 01", 50.3, 15.1}, {5, 2, "FP", 50.0, 15.3}});
    const std::vector<CourseRecord> rows = c.trat.rows();
    for (const QString& document : {courseKml(rows, Settings{}), courseGpx(rows)}) {
        QXmlStreamReader xml(document);
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(document.contains(QStringLiteral("<name>SP</name>")));
    }
}

TEST(CourseExports, GpxValidatesAgainstTheSchema)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // Skipped rather than failed where xmllint is absent, since schema validation needs it.
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint (Debian package libxml2-utils) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("RED.gpx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString gpx = courseGpx(drawnRoute());
    file.write(gpx.toUtf8());
    file.close();

    QProcess lint;
    lint.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                         QStringLiteral(RALLYDESK_FIXTURES "/gpx-1.1.xsd"), path});
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    // One track per leg piece. The points are 2 for the straight leg from SP to TP 01, 61 on the
    // arc, 2 from TP 02 to TP 03, and 26 for 13 dashes of 2 points each.
    EXPECT_EQ(gpx.count(QStringLiteral("<trk>")), 16);
    EXPECT_EQ(gpx.count(QStringLiteral("<trkpt ")), 2 + 61 + 26 + 2);
}

TEST(CourseExports, RefreshFindsExistingKmlInAnyCase)
{
    QTemporaryDir dir;
    Competition c;
    c.dir = dir.path() + QLatin1Char('/');
    addSmallRoute(c, 1);
    addSmallRoute(c, 2);
    addSmallRoute(c, 3);
    QDir(c.dir).mkpath(QStringLiteral("Red"));
    QDir(c.dir).mkpath(QStringLiteral("GREEN"));
    QDir(c.dir).mkpath(QStringLiteral("BLUE"));
    for (const char* path : {"Red/red.KML", "GREEN/Green.kml"}) {
        QFile f(c.dir + QLatin1String(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ScriptedDialogs dialogs;
    // Routes 1 to 3 are RED, GREEN and BLUE. Existing KML files are rewritten whatever the letter
    // case of their folder and file names, and none is created for BLUE, which had none.
    refreshCourseKml(c, dialogs);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(QLatin1Char('|'));
    for (const char* path : {"Red/red.KML", "GREEN/Green.kml"})
        EXPECT_GT(QFileInfo(c.dir + QLatin1String(path)).size(), 1000) << path;
    EXPECT_FALSE(QFileInfo::exists(c.dir + QStringLiteral("BLUE/BLUE.kml"))) << "no KML before, none now";
    // The Red folder still holds a single file, so the rewrite used the existing red.KML and did
    // not add another name.
    EXPECT_EQ(QDir(c.dir + QStringLiteral("Red")).entryList(QDir::Files).size(), 1);
}
