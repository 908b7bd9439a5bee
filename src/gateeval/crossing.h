#pragma once

#include "geodesy.h"

#include <cmath>

namespace gateeval {

struct Line {
    GeoPoint from;
    GeoPoint to;
};

// How segment a->b meets line c->d, both taken as plane coordinates
// (latitude, longitude): 0 degenerate or parallel, 1 they cross, 2 only the
// segment's parameter is in range, 3 only the line's, 4 neither.
struct Crossing {
    int code = 0;
    double t = 0.0; // parameter along a->b
};

Crossing cross(const GeoPoint& a, const GeoPoint& b, const Line& line);

namespace detail {
// Whether n / d, rounded as the division rounds it, lies outside [0, 1]
// for certain. Unsure cases (tiny, huge or not finite values, quotients
// within a hair of 0 or 1) answer false.
inline bool surelyOutsideUnit(double n, double d)
{
    const double ad = std::fabs(d);
    if (!(ad > 0x1p-900 && ad < 0x1p900))
        return false;
    const double an = d < 0.0 ? -n : n; // n / d == an / ad, exactly
    return (an < 0.0 && -an > ad * 0x1p-60) || an > ad * (1.0 + 0x1p-50);
}
} // namespace detail

// cross(a, b, line).code == 1, the same to the last bit, but most segments
// that miss the line are told apart by signs and sizes alone, without the
// two divisions: passage detection asks this of every remaining line at
// every fix.
inline bool crosses(const GeoPoint& a, const GeoPoint& b, const Line& line)
{
    const double xc = line.from.lat, yc = line.from.lon;
    const double xd = line.to.lat, yd = line.to.lon;
    if (std::fabs(xc - xd) <= 1e-10 && std::fabs(yc - yd) <= 1e-10)
        return false;
    const double rx = b.lat - a.lat, ry = b.lon - a.lon;
    const double sx = xd - xc, sy = yd - yc;
    const double denom = rx * sy - ry * sx;
    if (denom == 0.0)
        return false;
    const double qx = xc - a.lat, qy = yc - a.lon;
    if (detail::surelyOutsideUnit(qx * sy - qy * sx, denom) || detail::surelyOutsideUnit(qx * ry - qy * rx, denom))
        return false;
    return cross(a, b, line).code == 1;
}

} // namespace gateeval
