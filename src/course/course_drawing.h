#pragma once

#include "data/records.h"
#include "data/settings.h"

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

// The gate widths of the settings: en-route gates in NM, take-off gates in
// metres (both held as text with either decimal separator).
double enRouteGateWidthMiles(const Settings& settings);
double takeOffGateWidthMetres(const Settings& settings);

// A named point of the course (SP to FP, as the course KML pins them).
struct CoursePointMark {
    GeoPoint at;
    QString name;
    int kind = 0;  // CisMi
    int index = 0; // place in the route's rows, as the evaluator counts points
};

// Everything a map draws of a course, from the same rows and settings as
// the course KML: legs, en-route gates at their width, the two take-off
// gates, arc centres, a circle of `GPolomerTP` NM around every TP, the
// named points and the take-off line between the two T/O rows (the runway
// the crews leave and come back to; the landing rows themselves are
// placeholders off the map and are not drawn).
struct CourseGeometry {
    std::vector<Polyline> legs;
    std::vector<GateLine> gates;
    std::vector<GateLine> takeOffGates;
    std::vector<GeoPoint> arcCentres;
    std::vector<Polyline> turnPointCircles;
    std::vector<CoursePointMark> points;
    Polyline takeOffLine;
    double turnPointRadiusMiles = 0;

    // Every point drawn, for bounds and nearness.
    std::vector<GeoPoint> allPoints() const;
};
CourseGeometry courseGeometry(const std::vector<CourseRecord>& rows, const Settings& settings,
                              const CourseDrawingOptions& options = {});

// A closed circle of `radiusMiles` NM around `centre`, `segments` pieces.
Polyline circleAround(const GeoPoint& centre, double radiusMiles, int segments = 72);

// Great-circle distance in metres on the drawings' earth.
double distanceMetres(const GeoPoint& a, const GeoPoint& b);
inline double metresToMiles(double metres)
{
    return metres / 1852.0;
}

// The point at `bearing` (radians from true north) and angular distance
// `distance` (radians) from `from`.
GeoPoint destination(const GeoPoint& from, double bearing, double distance);

} // namespace rd
