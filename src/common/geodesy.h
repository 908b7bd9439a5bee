#pragma once

// Great-circle geometry on the unit sphere. Points are (longitude, latitude)
// in radians, east and north positive; every function takes the end point B
// first, then the start point A. Courses lie in (-pi, pi], clockwise from
// true north.
namespace rd {

double Dist(double lonB, double latB, double lonA, double latA);
double AzimutP(double lonB, double latB, double lonA, double latA);
double AzimutK(double lonB, double latB, double lonA, double latA);
int Akvadrant(double lonB, double latB, double lonA, double latA);
double RadGrad(double radians);
double DoubleRad(double correctionDeg, double angleDeg);

} // namespace rd
