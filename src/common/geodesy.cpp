/*
 * Distance and course formulas on the unit sphere. Both course functions share one body and differ
 * only in which point's latitude cosine scales the sine of the longitude difference. The asin
 * result covers only a half circle, so it is moved into the right half by the quadrant of B
 * relative to A.
 */
#include "common/geodesy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rd {

namespace {

double centralAngle(double lonB, double latB, double lonA, double latA)
{
    double c = std::sin(latA) * std::sin(latB) + std::cos(latA) * std::cos(latB) * std::cos(lonB - lonA);
    // Rounding can push identical points just past 1, where acos has no value.
    return std::acos(std::clamp(c, -1.0, 1.0));
}

double course(double lonB, double latB, double lonA, double latA, double k)
{
    const int q = Akvadrant(lonB, latB, lonA, latA);
    const double d = centralAngle(lonB, latB, lonA, latA);
    // Coinciding points have no direction; they get course 0, not the
    // quadrant-4 flip to -pi.
    if (d <= 1e-8)
        return 0.0;
    // The clamp keeps rounding from pushing the argument outside asin's domain.
    const double c = std::asin(std::clamp(k * std::sin(lonB - lonA) / std::sin(d), -1.0, 1.0));
    // Example: with B south-east of A (quadrant 2) and asin giving pi/6, the result is 5pi/6. With
    // B south-west (quadrant 4) and asin giving -pi/6, the result is -5pi/6.
    if (c > 0 && q == 2)
        return std::numbers::pi - c;
    if (c <= 0 && q == 4)
        return std::fabs(c) - std::numbers::pi;
    return c;
}

} // namespace

double Dist(double lonB, double latB, double lonA, double latA)
{
    return centralAngle(lonB, latB, lonA, latA);
}

double AzimutP(double lonB, double latB, double lonA, double latA)
{
    return course(lonB, latB, lonA, latA, std::cos(latB));
}

double AzimutK(double lonB, double latB, double lonA, double latA)
{
    return course(lonB, latB, lonA, latA, std::cos(latA));
}

int Akvadrant(double lonB, double latB, double lonA, double latA)
{
    // An equal latitude or longitude counts as not north or not east, so such points fall in
    // quadrant 2, 3 or 4.
    const bool north = latB > latA;
    const bool east = lonB > lonA;
    if (east)
        return north ? 1 : 2;
    return north ? 3 : 4;
}

double RadGrad(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

double DoubleRad(double correctionDeg, double angleDeg)
{
    // The correction is added in degrees before conversion, so DoubleRad(2, 88) gives pi/2.
    return (angleDeg + correctionDeg) * std::numbers::pi / 180.0;
}

} // namespace rd
