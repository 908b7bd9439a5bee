#pragma once

#include "data/records.h"

#include <vector>

namespace rd {

// A point in decimal degrees.
struct GeoPoint {
    double lat = 0;
    double lon = 0;
};

using Polyline = std::vector<GeoPoint>;

// Earth radius of the drawings, metres.
constexpr double kDrawingEarthRadius = 6371229.0;

struct CourseDrawingOptions {
    int arcSegments = 60;
    int dashPieces = 25;
};

// The legs of a route as pieces to draw, from the route's rows in course
// order (take-off rows first, landing rows last): a straight leg is one
// two-point piece, an arc (a spiral when the radii differ) one piece of
// arcSegments + 1 points, and a leg with a gate azimuth a dashed line of
// separate two-point pieces.
std::vector<Polyline> courseLegPieces(const std::vector<CourseRecord>& rows, const CourseDrawingOptions& options = {});

// A gate line: its two ends.
struct GateLine {
    GeoPoint a, b;
};

// The en-route gates of the SP to the FP, across the direction of flight,
// `widthMiles` wide; the two take-off gates, `takeOffWidthMetres` wide.
std::vector<GateLine> courseGates(const std::vector<CourseRecord>& rows, double widthMiles, double takeOffWidthMetres);

// The point at `bearing` (radians from true north) and angular distance
// `distance` (radians) from `from`.
GeoPoint destination(const GeoPoint& from, double bearing, double distance);

} // namespace rd
