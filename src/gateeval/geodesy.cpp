/*
 * Spherical trigonometry on GeoPoint values: distances come from the law of cosines on the cached
 * sines and cosines of latitude, and courses come from the sine rule, whose asin result is then
 * moved into its half-plane by the quadrant rule. Guards turn NaN and out-of-range arguments into
 * defined values, so a degenerate pair of fixes does not spread NaN into later courses.
 */
#include "geodesy.h"

#include <algorithm>
#include <cmath>

namespace gateeval {

namespace {
constexpr double kAsinLimit = 0.999999999999;

double clampedAsin(double x)
{
    if (std::isnan(x))
        return 0.0;
    return std::asin(std::clamp(x, -kAsinLimit, kAsinLimit));
}

double cosCentral(const GeoPoint& a, const GeoPoint& b)
{
    const double x = a.sinLat * b.sinLat + a.cosLat * b.cosLat * std::cos(b.lon - a.lon);
    // A NaN sum is taken as coincident points (cosine 1, angle 0). Rounding can push the sum just
    // past ±1, where acos would give NaN, hence the clamp.
    if (std::isnan(x))
        return 1.0;
    return std::clamp(x, -1.0, 1.0);
}

// The quadrant rule: the asin value only covers the northern half.
double intoQuadrant(double value, const GeoPoint& a, const GeoPoint& b)
{
    // Example: heading south-east, an asin value of 0.5 becomes pi - 0.5, about 2.64; heading
    // south-west, -0.5 becomes 0.5 - pi, about -2.64. Northward courses keep the asin value.
    if (a.lat >= b.lat) {
        if (a.lon < b.lon)
            return kPi - value;
        if (value <= 0.0)
            return std::fabs(value) - kPi;
    }
    return value;
}
} // namespace

GeoPoint GeoPoint::fromRadians(double lat, double lon)
{
    GeoPoint p;
    p.lat = lat;
    p.lon = lon;
    p.sinLat = std::sin(lat);
    p.cosLat = std::cos(lat);
    return p;
}

double centralAngle(const GeoPoint& a, const GeoPoint& b)
{
    return std::acos(cosCentral(a, b));
}

CourseSet courses(const GeoPoint& a, const GeoPoint& b)
{
    const double c = std::acos(cosCentral(a, b));
    // Points under 1e-8 rad apart (about 6 cm at kEarthRadiusM) get zero courses rather than a
    // division by a vanishing sin c.
    if (c <= 1e-8)
        return {};
    const double sinC = std::sin(c);
    const double sinDl = std::sin(b.lon - a.lon);
    CourseSet s;
    // The initial course uses the destination's cosine of latitude and the final course the
    // start's, and both take the quadrant from the same a and b.
    s.initial = intoQuadrant(clampedAsin(sinDl * b.cosLat / sinC), a, b);
    s.final = intoQuadrant(clampedAsin(sinDl * a.cosLat / sinC), a, b);
    return s;
}

double finalCourse(const GeoPoint& a, const GeoPoint& b)
{
    const double c = std::acos(cosCentral(a, b));
    if (c <= 1e-8)
        return 0.0;
    return intoQuadrant(clampedAsin(std::sin(b.lon - a.lon) * a.cosLat / std::sin(c)), a, b);
}

GeoPoint destination(const GeoPoint& start, double d, double bearing)
{
    const double lat2 = clampedAsin(start.sinLat * std::cos(d) + start.cosLat * std::sin(d) * std::cos(bearing));
    const double cosLat2 = std::cos(lat2);
    const double lon2 = start.lon + clampedAsin(std::sin(bearing) * std::sin(d) / cosLat2);
    return GeoPoint::fromRadians(lat2, lon2);
}

double wrapPi(double angle)
{
    if (!std::isfinite(angle))
        return 0.0;
    // In-range angles pass untouched. fmod keeps the sign, so one step of 2 pi finishes the job: 3
    // pi gives pi, and -3 pi/2 gives pi/2.
    if (angle > kPi || angle <= -kPi) {
        angle = std::fmod(angle, 2.0 * kPi);
        if (angle > kPi)
            angle -= 2.0 * kPi;
        else if (angle <= -kPi)
            angle += 2.0 * kPi;
    }
    return angle;
}

} // namespace gateeval
