/*
 * Checks the geodesy helpers on points next to the origin. It covers the course from AzimutP and
 * AzimutK to the four neighbours, the quadrant numbers from Akvadrant, and zero distance and
 * course for identical points. It also checks the conversion of a Dist result to degrees. Angles
 * are built with rad, which passes the degrees to DoubleRad as its second argument with zero as
 * the first. Expected courses are radians: zero north, pi/2 east, -pi/2 west and -pi south.
 */
#include "common/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace rd;

namespace {
double rad(double degrees)
{
    return DoubleRad(0, degrees);
}
constexpr double pi = std::numbers::pi;
} // namespace

TEST(Geodesy, CourseFromOriginToNeighbours)
{
    struct Case {
        double lon, lat, expected;
    } cases[] = {
        {1, 0, pi / 2},   // east
        {-1, 0, -pi / 2}, // west
        {0, -1, -pi},     // south: c = 0 in quadrant 4
        {0, 1, 0},        // north
    };
    for (const Case& c : cases) {
        // Both course functions must agree with each case to 1e-12; the target point goes first
        // and the origin last.
        EXPECT_NEAR(AzimutP(rad(c.lon), rad(c.lat), 0, 0), c.expected, 1e-12) << c.lon << "," << c.lat;
        EXPECT_NEAR(AzimutK(rad(c.lon), rad(c.lat), 0, 0), c.expected, 1e-12) << c.lon << "," << c.lat;
    }
}

TEST(Geodesy, SouthernQuadrantsResolveToTheRightHalf)
{
    const double southEast = AzimutP(rad(1), rad(-1), 0, 0);
    EXPECT_GT(southEast, pi / 2);
    EXPECT_LT(southEast, pi);
    const double southWest = AzimutP(rad(-1), rad(-1), 0, 0);
    EXPECT_GT(southWest, -pi);
    EXPECT_LT(southWest, -pi / 2);
    // Quadrant numbers as the assertions fix them: south-east of the origin is 2, north-west is 3,
    // and a point on the origin itself falls into 4.
    EXPECT_EQ(Akvadrant(rad(1), rad(-1), 0, 0), 2);
    EXPECT_EQ(Akvadrant(rad(-1), rad(1), 0, 0), 3);
    EXPECT_EQ(Akvadrant(0, 0, 0, 0), 4);
}

TEST(Geodesy, IdenticalPointsHaveNoDistanceAndNoCourse)
{
    const double lon = rad(14.5), lat = rad(50.1);
    // Exact equality, not a tolerance: identical points must give 0.0 for both distance and
    // course, with no rounding residue.
    EXPECT_EQ(Dist(lon, lat, lon, lat), 0.0);
    EXPECT_EQ(AzimutP(lon, lat, lon, lat), 0.0);
}

TEST(Geodesy, DistanceIsTheCentralAngle)
{
    // One degree of latitude is one sixtieth of a nautical-mile degree.
    EXPECT_NEAR(RadGrad(Dist(0, rad(1), 0, 0)) * 60, 60.0, 1e-9);
    // RadGrad turns radians into degrees, so pi gives 180.
    EXPECT_NEAR(RadGrad(pi), 180.0, 1e-12);
    EXPECT_NEAR(DoubleRad(10, 80), pi / 2, 1e-12);
}
