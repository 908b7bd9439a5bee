#pragma once

// Positions on the sphere the evaluator uses, in degrees and metres.
namespace flights {

struct Point {
    double lat = 0, lon = 0;
};

double metresBetween(Point a, Point b);
// Initial course from a to b, degrees in [0, 360).
double bearing(Point a, Point b);
Point moved(Point p, double bearingDegrees, double metres);

} // namespace flights
