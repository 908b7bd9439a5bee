// The rows a route file gives before they are stored: kinds preset from the
// names, the check the preview shows, leg figures and the second T/O.
#include "course/route_check.h"
#include "course/route_preview.h"
#include "data/routes.h"

#include "course_rows.h"
#include "support/gtest_qt.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Turns a braced list into a vector, so tables of points can be written inline.
std::vector<RouteFilePoint> points(std::initializer_list<RouteFilePoint> list)
{
    return list;
}

// Seven points of a route: take-off line, SP, two TPs (one unnamed), FP, landing.
const std::vector<RouteFilePoint> kFile = points({{"T/O", 49.8, 15.1},
                                                  {"to 2", 49.801, 15.103},
                                                  {"SP", 49.85, 15.15},
                                                  {"Church", 49.95, 15.3},
                                                  {"tp 02", 49.9, 15.4},
                                                  {"FP", 49.82, 15.05},
                                                  {"Landing", 49.8005, 15.101}});

std::vector<CourseRecord> completeRows()
{
    // "Church" names no kind, so its row is given kTurnPoint by hand. The legs are then renumbered
    // to match, and the result passes previewRowsFailure.
    RoutePreview preview = routePreviewFromPoints(QStringLiteral("r.kml"), kFile, 1);
    preview.rows[3].CisMi = kTurnPoint;
    numberPreviewLegs(preview.rows);
    return preview.rows;
}

} // namespace

TEST(RoutePreview, KindsComeFromTheNamesAndTheRestIsAsked)
{
    // The last argument, 3, is expected in every row's CisEt.
    const RoutePreview preview = routePreviewFromPoints(QStringLiteral("r.kml"), kFile, 3);
    ASSERT_TRUE(preview.ok()) << preview.error.toStdString();
    std::vector<int> kinds, legs;
    for (const CourseRecord& r : preview.rows) {
        kinds.push_back(r.CisMi);
        legs.push_back(r.CisUs);
        EXPECT_EQ(r.CisEt, 3);
    }
    // "Church" keeps kind 0 until the user chooses one. Its row still gets leg 1 because of where
    // it sits in the route.
    EXPECT_EQ(kinds, (std::vector<int>{kTakeOff, kTakeOff, kStartPoint, 0, kTurnPoint, kFinishPoint}));
    EXPECT_EQ(legs, (std::vector<int>{0, 0, 0, 1, 2, 3}));
    ASSERT_EQ(preview.notes.size(), 1);
    EXPECT_TRUE(preview.notes[0].contains(QStringLiteral("1 landing point left out")));
    // The failure names the row by its position and by its name cut to five characters.
    EXPECT_EQ(previewRowsFailure(preview.rows), QStringLiteral("Row 4 (Churc): choose its kind."));
    EXPECT_EQ(previewRowsFailure(completeRows()), QString());
}

TEST(RoutePreview, FilesThatCannotBePreviewedAreRefusedNamingTheFile)
{
    // This is 38 points, one more than a route takes. The expected refusal is the count, even
    // though every point lies at one position.
    std::vector<RouteFilePoint> many(38, RouteFilePoint{"TP", 50, 15});
    const struct {
        const char* what;
        std::vector<RouteFilePoint> points;
        const char* error;
    } cases[] = {
        {"no point", {}, "big.gpx: holds no point."},
        {"too many", many, "big.gpx: 38 points; a route takes at most 37."},
        {"latitude", points({{"SP", 91, 15}}), "big.gpx: point 1: 91, 15 is outside"},
        {"longitude", points({{"SP", 50, 180}}), "big.gpx: point 1: 50, 180 is outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RoutePreview preview = routePreviewFromPoints(QStringLiteral("big.gpx"), c.points, 1);
        EXPECT_TRUE(preview.error.startsWith(QString::fromUtf8(c.error))) << preview.error.toStdString();
        EXPECT_TRUE(preview.rows.empty());
    }
    // Errors from reading the file come back through the preview with the file name in front.
    EXPECT_TRUE(routePreviewFromFile(QStringLiteral("x.kml"), "not xml", 1).error.startsWith(QStringLiteral("x.kml: ")));
}

TEST(RoutePreview, TheCheckNamesTheRowThatFailsAndWhy)
{
    const struct {
        const char* what;
        void (*edit)(std::vector<CourseRecord>&);
        const char* failure;
    } cases[] = {
        {"altitudes crossed", [](auto& r) { r[3].ZadanaVyskaMin = 2000, r[3].ZadanaVyskaMax = 1000; },
         "Row 4 (Churc): the minimum altitude 2000 is above the maximum 1000."},
        {"arc without centre", [](auto& r) { r[3].CircInt = 1; },
         "Row 4 (Churc): an arc leg needs the latitude and longitude of its centre."},
        {"arc from the last row", [](auto& r) { r[5].CircInt = 2, r[5].LatitKruz = 49.8, r[5].LongKruz = 15; },
         "Row 6 (FP): the last row begins no leg, so it cannot begin an arc."},
        {"gate azimuth", [](auto& r) { r[2].AzimBr = 400; }, "Row 3 (SP): the gate azimuth 400 is outside 0–360."},
        {"SP where a TP belongs", [](auto& r) { r[3].CisMi = kStartPoint; },
         "Row 4 (Churc) is SP; a route begins T/O, T/O, SP, TP (TP missing!)"},
        {"one T/O", [](auto& r) { r[1].CisMi = kTurnPoint; },
         "One T/O point: add the second from the runway direction."},
        {"last is not FP", [](auto& r) { r[5].CisMi = kTurnPoint; }, "Row 6 (FP) is TP: the last point must be FP."},
        {"repeated point", [](auto& r) { r[4].Latit = r[3].Latit, r[4].Long = r[3].Long; },
         "Row 4 (Churc, leg 1) and row 5 (tp 02, leg 2) lie at one position"},
        {"an arc with its centre passes", [](auto& r) { r[3].CircInt = 1, r[3].LatitKruz = 49.9, r[3].LongKruz = 15.3; },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CourseRecord> rows = completeRows();
        c.edit(rows);
        // Legs are renumbered after each edit, so a changed kind is checked with the legs it would
        // really get.
        numberPreviewLegs(rows);
        const QString failure = previewRowsFailure(rows);
        // An empty expected failure means the edited rows must pass the check.
        if (*c.failure == 0)
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        else
            EXPECT_TRUE(failure.startsWith(QString::fromUtf8(c.failure))) << failure.toStdString();
    }
}

TEST(RoutePreview, LegsHaveTheirLengthAndTrackFromThePointBefore)
{
    // One degree of latitude is 60 NM. A degree of longitude at 51 degrees north shrinks by cos
    // 51, to about 37.8 NM, which is why that leg has a looser tolerance.
    std::vector<CourseRecord> rows(3);
    rows[0].Latit = 50, rows[0].Long = 15;
    rows[1].Latit = 51, rows[1].Long = 15; // 60 NM north
    rows[2].Latit = 51, rows[2].Long = 14; // west
    const std::vector<PreviewLeg> legs = previewLegs(rows);
    // The first row has no point before it, so its leg is not shown.
    EXPECT_FALSE(legs[0].shown);
    EXPECT_NEAR(legs[1].nm, 60.0, 1e-6);
    EXPECT_NEAR(legs[1].trackDeg, 0.0, 1e-6);
    EXPECT_NEAR(legs[2].nm, 60.0 * std::cos(51 * M_PI / 180), 0.2);
    EXPECT_NEAR(legs[2].trackDeg, 270, 1) << "west, as a positive track";
}

TEST(RoutePreview, SecondTakeOffLiesAlongTheRunwayWithTheTakeOffDefaults)
{
    std::vector<CourseRecord> rows = completeRows();
    // Removing row 1 leaves a single T/O. The first T/O's ZadanaVyskaMax is then set to 500, to
    // show that the second T/O takes the defaults rather than copying the first row.
    rows.erase(rows.begin() + 1);
    rows[0].ZadanaVyskaMax = 500;
    ASSERT_EQ(addSecondTakeOff(rows, 90), QString());
    ASSERT_EQ(rows.size(), 6u);
    const CourseRecord& second = rows[1];
    EXPECT_EQ(second.CisMi, kTakeOff);
    EXPECT_EQ(second.CisEt, 1);
    EXPECT_EQ(second.ZadanaVyskaMax, 99999);
    EXPECT_TRUE(second.MerenyCP && second.Pl);
    EXPECT_NEAR(second.Latit, 49.8, 1e-5);
    // A runway direction of 90 is due east, so the new T/O keeps the latitude, lies
    // kSecondTakeOffNm away, and is reached on track 90.
    EXPECT_NEAR(previewLegs(rows)[1].nm, kSecondTakeOffNm, 1e-3);
    EXPECT_NEAR(previewLegs(rows)[1].trackDeg, 90, 0.1);
    EXPECT_EQ(previewRowsFailure(rows), QString());

    // The second call is refused because two T/O points already exist. After one is removed, the
    // runway direction 400 is refused, and the rows stay at five.
    EXPECT_EQ(addSecondTakeOff(rows, 90), QStringLiteral("The second T/O is added only to rows with a single T/O."));
    rows.erase(rows.begin() + 1);
    EXPECT_EQ(addSecondTakeOff(rows, 400), QStringLiteral("The runway direction must be 0–360 degrees."));
    EXPECT_EQ(rows.size(), 5u);
}
