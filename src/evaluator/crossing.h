#pragma once

#include "geodesy.h"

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

} // namespace gateeval
