/*
 * Spherical geometry on a sphere of radius kEarthRadius: the haversine distance between two
 * points, the initial great-circle course from one to another, and the point reached by flying a
 * course for a given distance. All of them take and return degrees and metres, converting to
 * radians internally.
 */
#include "geo.h"

#include <cmath>
#include <numbers>

namespace flights {

namespace {

constexpr double kEarthRadius = 6371229.0;

double rad(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

double deg(double radians)
{
    return radians * 180 / std::numbers::pi;
}

} // namespace

double metresBetween(Point a, Point b)
{
    const double dLat = rad(b.lat - a.lat), dLon = rad(b.lon - a.lon);
    // h is the haversine of the central angle; asin(sqrt(h)) yields half that angle, hence the
    // factor 2.
    const double h =
        std::pow(std::sin(dLat / 2), 2) + std::cos(rad(a.lat)) * std::cos(rad(b.lat)) * std::pow(std::sin(dLon / 2), 2);
    return 2 * kEarthRadius * std::asin(std::sqrt(h));
}

double bearing(Point a, Point b)
{
    const double p1 = rad(a.lat), p2 = rad(b.lat), dl = rad(b.lon - a.lon);
    const double th = std::atan2(std::sin(dl) * std::cos(p2),
                                 std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    // atan2 gives (-180, 180]; adding 360 and taking fmod maps it into [0, 360), e.g. -90 becomes
    // 270 and 90 stays 90.
    return std::fmod(deg(th) + 360, 360);
}

Point moved(Point p, double bearingDegrees, double metres)
{
    const double d = metres / kEarthRadius, th = rad(bearingDegrees), p1 = rad(p.lat);
    const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(th));
    const double l2 =
        rad(p.lon) + std::atan2(std::sin(th) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
    return {deg(p2), deg(l2)};
}

} // namespace flights
