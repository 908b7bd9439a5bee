#pragma once

#include <numbers>

namespace gateeval {

constexpr double kPi = std::numbers::pi;
constexpr double kEarthRadiusM = 6371229.0;
constexpr double kMetresPerNm = 1852.0;

// Position in radians. The sine and cosine of the latitude are kept with it
// because every course between fixes needs them and fixes are many.
struct GeoPoint {
    double lat = 0.0;
    double lon = 0.0;
    double sinLat = 0.0;
    double cosLat = 1.0;

    static GeoPoint fromRadians(double lat, double lon);
};

struct CourseSet {
    double initial = 0.0; // radians, east positive, within (-pi, pi] by the quadrant rule
    double final = 0.0;
};

double centralAngle(const GeoPoint& a, const GeoPoint& b);
CourseSet courses(const GeoPoint& a, const GeoPoint& b);
inline double initialCourse(const GeoPoint& a, const GeoPoint& b)
{
    return courses(a, b).initial;
}
// The same value as courses(a, b).final, without the initial course.
double finalCourse(const GeoPoint& a, const GeoPoint& b);
inline double distanceM(const GeoPoint& a, const GeoPoint& b)
{
    return centralAngle(a, b) * kEarthRadiusM;
}
inline double distanceNm(const GeoPoint& a, const GeoPoint& b)
{
    return distanceM(a, b) / kMetresPerNm;
}

// Point reached from `start` over the angular distance `d` at `bearing`.
GeoPoint destination(const GeoPoint& start, double d, double bearing);

// Brings an angle into (-pi, pi].
double wrapPi(double angle);

inline double degToRad(double deg)
{
    return deg * kPi / 180.0;
}
inline double radToDeg(double rad)
{
    return rad * 180.0 / kPi;
}

} // namespace gateeval
