/*
 * Solves a + t*r = c + u*s for the segment a->b and the line c->d in plane coordinates, and grades
 * the result by which of t and u fall in [0, 1].
 */
#include "crossing.h"

#include <cmath>

namespace gateeval {

Crossing cross(const GeoPoint& a, const GeoPoint& b, const Line& line)
{
    const double xc = line.from.lat, yc = line.from.lon;
    const double xd = line.to.lat, yd = line.to.lon;
    if (std::fabs(xc - xd) <= 1e-10 && std::fabs(yc - yd) <= 1e-10)
        return {};
    const double rx = b.lat - a.lat, ry = b.lon - a.lon;
    const double sx = xd - xc, sy = yd - yc;
    const double denom = rx * sy - ry * sx;
    // Parallel or collinear: there is no single crossing point.
    if (denom == 0.0)
        return {};
    const double qx = xc - a.lat, qy = yc - a.lon;
    const double t = (qx * sy - qy * sx) / denom;
    const double u = (qx * ry - qy * rx) / denom;
    const bool tIn = t >= 0.0 && t <= 1.0;
    const bool uIn = u >= 0.0 && u <= 1.0;
    Crossing c;
    c.t = t;
    c.code = tIn && uIn ? 1 : tIn ? 2 : uIn ? 3 : 4;
    return c;
}

} // namespace gateeval
