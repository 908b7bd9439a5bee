/*
 * Tests the flight map. buildFlightScene turns a route's course, its crews' rows and the IGC and
 * evaluation-log files in the route's folder into a FlightScene, and the map functions fit, paint,
 * hit-test and simplify it. The fixture resets a competition to its template, empties the route's
 * crews and details, and stores a seven-row course. Each test then adds crews and writes files
 * named by crew number and name. The generated track has one fix per second from kStart, so a
 * fix's index equals its second after kStart, which the findings, passages and focus checks rely
 * on.
 */
#include "igc_fix_line.h"
#include "map/course_points.h"
#include "map/flight_map_painter.h"

#include "common/day_time.h"
#include "data/competition_store.h"
#include "data/routes.h"
#include "gui_app.h"
#include "map/base_map.h"
#include "mbtiles_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace rd;
using namespace rd::map;

namespace {

// One route number ties together the course rows, the crew and detail rows, and the folder
// routeWord(kRoute) that holds the files.
constexpr int kRoute = 1;

using test::CoursePoint;
// T/O, T/O, SP, TP1, FP, two landing rows.
const CoursePoint kCourse[] = {
    {kTakeOff, 0, "T/O", 49.95, 14.90},       {kTakeOff, 0, "T/O", 49.95, 14.905},
    {kStartPoint, 0, "SP", 50.0, 15.0},       {kTurnPoint, 1, "TP1", 50.1, 15.1},
    {kFinishPoint, 2, "FP", 50.0, 15.2},      {kLandingPoint, 3, "LND", 51.95, 16.9},
    {kLandingPoint, 3, "LND", 51.95, 16.905},
};

// 10 × 3600 = 36000 s. With GDifCas = 2 in the fixture, the test expects these logger times to be
// shown from 12:00:00 on.
constexpr int kStart = 10 * 3600;           // 10:00:00 on the logger's clock
// Seconds 100 to 112 inclusive, 13 fixes, are flown at 120 m instead of 500 m.
constexpr int kDipFrom = 100, kDipTo = 112; // seconds after the start, below the minimum

// A crew flying SP -> TP1 in 300 s (one fix a second) with a dip, then one
// circle south of TP1, then on to the FP.
struct Track {
    QByteArray file;
    std::vector<GeoPoint> points;
};
// offsetLat moves every fix north. 3.0 degrees of latitude is about 180 NM at 60 NM a degree, so
// the track lies far from the course.
Track generatedTrack(double offsetLat = 0)
{
    Track track;
    track.file = "AXXX001\r\nHFDTE010626\r\n";
    // Appends the fix to the IGC text and the same point to points, so points[i] is fix i and
    // second kStart + i.
    const auto add = [&](int s, double lat, double lon, int metres) {
        track.file += test::igcFixLine(kStart + s, lat + offsetLat, lon, metres);
        track.points.push_back({lat + offsetLat, lon});
    };
    // Fixes 0 to 299 run from the SP (50.0, 15.0) toward TP1, reaching 50.0 + 0.1 × 299/300 at fix
    // 299.
    for (int s = 0; s < 300; ++s)
        add(s, 50.0 + 0.1 * s / 300, 15.0 + 0.1 * s / 300, s >= kDipFrom && s <= kDipTo ? 120 : 500);
    // Circle centre (50.095, 15.1) is 0.005 degrees south of TP1. The latitude radius is 0.005 ×
    // 60 = 0.3 NM, and 0.008 degrees of longitude at cos 50° ≈ 0.64 is about the same. At s = 0
    // the fix is exactly TP1, so fix 300 is the TP1 passage.
    for (int s = 0; s < 60; ++s) { // a circle of about 0.3 NM
        const double a = 2 * M_PI * s / 60;
        add(300 + s, 50.095 + 0.005 * std::cos(a), 15.1 + 0.008 * std::sin(a), 500);
    }
    // Fixes 360 to 659 run from TP1 toward the FP, making 660 fixes in all.
    for (int s = 0; s < 300; ++s)
        add(360 + s, 50.1 - 0.1 * s / 300, 15.1 + 0.1 * s / 300, 500);
    return track;
}

// Six digits with no separators; for example, hms(36100) gives "100140", as 36100 s is 10 h 1 min
// 40 s.
QString hms(int s)
{
    return QStringLiteral("%1%2%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The crew's section of the evaluator's log: SP and TP1 passed, one dip
// below the minimum that lasted over 5 s.
QByteArray evaluationSection(int number)
{
    // The section opens with the crew number padded to three digits and a '*', such as "005*".
    QStringList lines{QStringLiteral("%1*").arg(number, 3, 10, QLatin1Char('0')),
                      QStringLiteral("G 2 0    SP 10.00.00")};
    for (int s = kDipFrom; s <= kDipTo; ++s) {
        // below counts seconds spent under the minimum, from 1 at kDipFrom to 13 at kDipTo. From
        // the sixth second on, lines carry "--", 1 and True; the test expects this to become one
        // counted BelowMinimum finding.
        const int below = s - kDipFrom + 1;
        lines << QStringLiteral("%1 32 1    SP %2 %3 5 %4 0 %5 min")
                     .arg(below > 5 ? QStringLiteral("--") : QStringLiteral("-"), hms(kStart + s))
                     .arg(below)
                     .arg(below > 5 ? 1 : 0)
                     .arg(below > 5 ? QStringLiteral("True") : QStringLiteral("False"));
    }
    for (int ok = 1; ok <= 5; ++ok)
        lines << QStringLiteral("? 32 1    SP %1 0 5 1 %2 True min").arg(hms(kStart + kDipTo + ok)).arg(ok);
    lines << QStringLiteral("G 3 1   TP1 10.05.00");
    // Lines are joined with CRLF and a final CRLF is added, as the IGC text above also uses.
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

struct FlightMap : ::testing::Test {
    QTemporaryDir dir;
    Competition c;

    FlightMap()
    {
        // c.dir gets a trailing '/' because paths are appended to it. The route folder is made
        // here because writeFile puts every file inside it.
        ensureGuiApp();
        resetToTemplate(c);
        c.dir = dir.path() + QLatin1Char('/');
        QDir(dir.path()).mkdir(routeWord(kRoute));
        // Only the crews a test adds.
        while (c.routeCrews(kRoute).rowCount() > 0)
            c.routeCrews(kRoute).deleteRow(0);
        while (c.routeDetails(kRoute).rowCount() > 0)
            c.routeDetails(kRoute).deleteRow(0);
        // These settings go with the test's expectations: GDifCas = 2 with fixes logged from 10:00
        // shown as 12:00.
        c.settings.GPolomerTP = QStringLiteral("1.00");
        c.settings.GDifCas = 2;
        test::storeCourse(c, kRoute, kCourse);
    }

    // A crew row with a detail row per course point; the SP with times
    // and a penalty.
    void addCrew(int porSt, const QString& name)
    {
        // Adds one crew row and one detail row per course point, seven in all. Only the SP row
        // gets times and 6 in TrbTP, and the first test expects its passage to show 12:00:00 and
        // penalty 6.
        auto& crews = c.routeCrews(kRoute);
        const int row = crews.insertRow().row;
        crews.setComputed(row, cdsE::PorSt, porSt);
        crews.setComputed(row, cdsE::Jmeno, name);
        auto& details = c.routeDetails(kRoute);
        for (const CoursePoint& p : kCourse) {
            const int d = details.insertRow().row;
            details.setComputed(d, cdsED::PorSt, porSt);
            details.setComputed(d, cdsED::CisEt, kRoute);
            details.setComputed(d, cdsED::CisMi, p.place);
            details.setComputed(d, cdsED::Mi, QString::fromLatin1(p.name));
            if (p.place == kStartPoint) {
                details.setComputed(d, cdsED::CasA, timeFromHms(12, 0, 0));
                details.setComputed(d, cdsED::CasV, timeFromHms(11, 59, 55));
                details.setComputed(d, cdsED::TrbTP, 6);
            }
        }
    }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        // Files go into the route's folder under the competition folder.
        QFile file(QDir(dir.path()).filePath(routeWord(kRoute) + QLatin1Char('/') + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

bool near(QRgb pixel, const QColor& colour, int tolerance)
{
    // Each of red, green and blue must be within the tolerance; alpha is not compared.
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance
           && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Whether a pixel within `radius` of `at` has (about) the colour.
bool colourAround(const QImage& image, QPointF at, const QColor& colour, int radius = 1, int tolerance = 40)
{
    // Scans a (2r + 1) × (2r + 1) square, skipping pixels outside the image. With radius 0 only
    // the rounded pixel itself is checked.
    const QPoint centre = at.toPoint();
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.rect().contains(p) && near(image.pixel(p), colour, tolerance))
                return true;
        }
    return false;
}

} // namespace

TEST_F(FlightMap, DrawsTheCourseAndTheFindingsWhereTheyAre)
{
    addCrew(5, QStringLiteral("Five"));
    const Track track = generatedTrack();
    writeFile(QStringLiteral("05_five.igc"), track.file);
    writeFile(QStringLiteral("05_five_evaluation.log"), evaluationSection(5));

    const FlightScene scene = buildFlightScene(c, kRoute);
    ASSERT_EQ(scene.crews.size(), 1u);
    const CrewTrack& crew = scene.crews[0];
    // All 660 generated fixes must be read; if not, the scene's reason for a missing track is
    // printed.
    ASSERT_EQ(crew.fixes.size(), track.points.size()) << crew.missingReason.toStdString();
    EXPECT_FALSE(crew.outside);
    ASSERT_EQ(crew.findings.size(), 1u);
    EXPECT_EQ(crew.findings[0].finding, FixFinding::BelowMinimum);
    // Because fix index equals seconds after kStart, the finding starts at fix 100.
    EXPECT_EQ(crew.findings[0].firstFix, kDipFrom);
    EXPECT_TRUE(crew.findings[0].counted);
    // Passages from the crew's rows, placed at the log's time on the track.
    ASSERT_EQ(crew.passages.size(), 2u);
    EXPECT_EQ(crew.passages[0].name, QStringLiteral("SP"));
    // The SP passage sits at fix 0, the log's 10.00.00, and TP1 at fix 300, the log's 10.05.00.
    EXPECT_EQ(crew.passages[0].fixIndex, 0);
    EXPECT_EQ(formatHms(crew.passages[0].time), QStringLiteral("12:00:00"));
    EXPECT_EQ(crew.passages[0].penalty, 6);
    EXPECT_EQ(crew.passages[1].fixIndex, 300);

    MapOptions options;
    options.labels = false;
    options.passages = false;
    const Viewport view = fitRoute(scene, QSizeF(800, 600));
    // One coloured tile of the base map at the view's own zoom, under the
    // middle of the picture.
    const int zoom = int(std::floor(view.zoom()));
    // World coordinates times 2^zoom give tile coordinates at that zoom. Truncating to int picks
    // the single tile that contains pixel (400, 560).
    const QPointF tilePoint = view.worldAt(QPointF(400, 560)) * double(1 << zoom);
    const QColor tileColour(40, 90, 160);
    const QString mbtiles = dir.filePath(QStringLiteral("map.mbtiles"));
    ASSERT_TRUE(testsupport::writeMbtiles(mbtiles, {{zoom, int(tilePoint.x()), int(tilePoint.y()), tileColour}}));
    QString error;
    const std::unique_ptr<BaseMap> base = BaseMap::open(mbtiles, &error);
    ASSERT_TRUE(base) << error.toStdString();
    const QImage image = renderMapImage(scene, base.get(), view, options);
    // Radius 0 with tolerance 8 requires that exact pixel to show the tile's colour almost
    // unchanged.
    EXPECT_TRUE(colourAround(image, QPointF(400, 560), tileColour, 0, 8)) << "the tile under the course";
    // The TP circle, north of TP1 (away from the track), at its pixel.
    ASSERT_EQ(scene.course.turnPointCircles.size(), 1u);
    // The circle's first point is its northernmost point, above TP1's 50.1. The track's circle
    // lies south of TP1, so the track does not cover this pixel.
    const GeoPoint north = scene.course.turnPointCircles[0].front();
    EXPECT_GT(north.lat, 50.1);
    EXPECT_TRUE(colourAround(image, view.pixelOf(north), routeMapColour(kRoute)));
    // The dip's fixes in the finding colour, exactly; the fixes before it not.
    for (int s = kDipFrom + 2; s <= kDipTo - 2; ++s)
        EXPECT_EQ(image.pixel(view.pixelOf(track.points[std::size_t(s)]).toPoint()),
                  findingColour(FixFinding::BelowMinimum).rgb())
            << "fix " << s;
    // Fix 50, flown at 500 m well before the dip, must show no finding colour even with radius 1
    // and tolerance 60.
    EXPECT_FALSE(colourAround(image, view.pixelOf(track.points[50]), findingColour(FixFinding::BelowMinimum), 1, 60));
}

TEST_F(FlightMap, CrewsWithoutTrackOrFarAwayAreToldAndFitRouteKeepsTheCourse)
{
    addCrew(5, QStringLiteral("Far"));
    addCrew(7, QStringLiteral("No file"));
    addCrew(9, QStringLiteral("Not asked"));
    // Crew 5 has a track far north, crew 7 has no file, and crew 9 is left out of the request
    // below.
    writeFile(QStringLiteral("05_far.igc"), generatedTrack(3.0).file); // 180 NM north

    QStringList unknown;
    // 44 matches no crew row and comes back in unknown. Crew 9 is not asked for, so the scene
    // holds two crews in the requested order.
    const FlightScene scene = buildFlightScene(c, kRoute, {{5, 7, 44}, {}}, &unknown);
    EXPECT_EQ(unknown, QStringList{QStringLiteral("44")});
    ASSERT_EQ(scene.crews.size(), 2u);
    EXPECT_TRUE(scene.crews[0].outside);
    EXPECT_FALSE(scene.crews[1].hasTrack());
    EXPECT_FALSE(scene.crews[1].missingReason.isEmpty());

    const Viewport route = fitRoute(scene, QSizeF(800, 600));
    const QRectF shown = route.visibleWorld();
    EXPECT_TRUE(shown.contains(scene.courseWorldBounds()));
    // The fit keeps the whole course in view but not the outside track.
    EXPECT_FALSE(shown.intersects(scene.crews[0].worldBounds));
    // An outside track does not pull the fit of the shown crews away either.
    EXPECT_EQ(fitShown(scene, QSizeF(800, 600)).zoom(), route.zoom());
}

TEST_F(FlightMap, PointingAtAFixTellsItsTimeAltitudeAndSpeed)
{
    addCrew(5, QStringLiteral("Five"));
    writeFile(QStringLiteral("05_five.igc"), generatedTrack().file);
    const FlightScene scene = buildFlightScene(c, kRoute);
    ASSERT_EQ(scene.crews.size(), 1u);
    Viewport view(QSizeF(800, 600), QPointF(), 14);
    const SceneFix& fix = scene.crews[0].fixes[50];
    // The first view is replaced by one centred on fix 50 at zoom 17.
    view = Viewport(QSizeF(800, 600), QPointF(fix.worldX, fix.worldY), 17);

    // The pointer is 2 pixels right of fix 50, within the 8-pixel reach.
    const auto hit = nearestFix(scene, view, QPointF(402, 300), 8);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->fix, 50);
    EXPECT_EQ(hit->time, QStringLiteral("12:00:50")) << "local time, as the lists show it";
    EXPECT_DOUBLE_EQ(hit->altitudeMetres, 500);
    // 500 m / 0.3048 m per foot ≈ 1640.42 ft.
    EXPECT_NEAR(hit->altitudeFeet, 1640.4, 0.1);
    // 0.1 degree of latitude and of longitude at 50 N (13.2 km) in 300 s: 85.7 kt.
    EXPECT_NEAR(hit->groundSpeedKnots, 85.7, 1);

    // At zoom 17, pixel (600, 100) is far from every fix.
    EXPECT_FALSE(nearestFix(scene, view, QPointF(600, 100), 8)) << "nothing within reach";
    MapOptions hidden;
    // visible holds one entry per crew; false for crew 0 hides the only crew.
    hidden.visible = {false};
    EXPECT_FALSE(nearestFix(scene, view, QPointF(402, 300), 8, hidden)) << "hidden crews are not hit";

    // A focus around a time: the fixes within its span, numbered in order,
    // and a view that holds them.
    MapOptions focus;
    focus.focusCrew = 0;
    focus.focusSecond = kStart + 50;
    // focusSecond is on the logger's clock, kStart + 50 meaning fix 50. At one fix a second, a
    // span of 3 takes fixes 47 to 53.
    focus.focusSpan = 3;
    const std::vector<int> numbered = focusFixes(scene, focus);
    EXPECT_EQ(numbered, (std::vector<int>{47, 48, 49, 50, 51, 52, 53}));
    const Viewport around = fitFocus(scene, QSizeF(800, 600), focus);
    // A few seconds of track need a closer zoom than the whole route.
    EXPECT_GT(around.zoom(), fitRoute(scene, QSizeF(800, 600)).zoom());
    EXPECT_TRUE(around.visibleWorld().contains(QPointF(fix.worldX, fix.worldY)));

    const MapDistance d = mapDistance({50, 15}, {51, 15});
    // One degree of latitude is 60 nautical miles, so miles here are nautical.
    EXPECT_NEAR(d.miles, 60.0, 0.1);
}

TEST_F(FlightMap, TracksAreSimplifiedPerZoomKeepingEndsAndFindingEdges)
{
    addCrew(5, QStringLiteral("Five"));
    writeFile(QStringLiteral("05_five.igc"), generatedTrack().file);
    writeFile(QStringLiteral("05_five_evaluation.log"), evaluationSection(5));
    const FlightScene scene = buildFlightScene(c, kRoute);
    ASSERT_EQ(scene.crews.size(), 1u);
    const CrewTrack& crew = scene.crews[0];
    const int last = int(crew.fixes.size()) - 1;

    // simplified gives the indices of the kept fixes in ascending order, which binary_search below
    // needs. The first fix, the last fix and both ends of the dip must survive at coarse and fine
    // levels.
    const std::vector<quint32>& coarse = crew.simplified(6);
    const std::vector<quint32>& fine = crew.simplified(19);
    for (const auto* kept : {&coarse, &fine}) {
        EXPECT_EQ(kept->front(), 0u);
        EXPECT_EQ(int(kept->back()), last);
        EXPECT_TRUE(std::binary_search(kept->begin(), kept->end(), quint32(kDipFrom)));
        EXPECT_TRUE(std::binary_search(kept->begin(), kept->end(), quint32(kDipTo)));
    }
    // At level 6 the legs and the small circle collapse to a few indices, while at level 19 the
    // circle's fixes lie far enough apart to be kept.
    EXPECT_LT(coarse.size(), 20u) << "three straight-ish pieces and a circle smaller than a few pixels";
    EXPECT_GT(fine.size(), 60u) << "the circle's fixes lie far apart at street level";
    // A second call for the same level must return the same stored vector, not a new one.
    EXPECT_EQ(&crew.simplified(6), &coarse) << "worked out once per level";
}
