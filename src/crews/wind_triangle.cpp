/*
 * Solves the wind triangle for one leg and rounds day-fraction times to whole seconds, as two pure
 * functions with no shared state.
 */
#include "crews/wind_triangle.h"

#include <cmath>

namespace rd {

LegSolution windTriangle(int track, int windFrom, int windSpeed, int airspeed)
{
    LegSolution leg;
    if (airspeed < 1)
        return leg;
    const double angle = (track - windFrom) * M_PI / 180.0;
    const double x = std::sin(angle) * -double(windSpeed) / airspeed;
    if (std::fabs(x) >= 1)
        return leg;
    // atan(x/sqrt(1-x²)) equals asin(x). Example: track 90, wind from 0 at 20, airspeed 100 gives
    // x = -0.2, a correction of about -11.5°, a ground speed of about 98 and heading 78.
    const double correction = std::atan(x / std::sqrt(1 - x * x));
    const double ground = -windSpeed * std::cos(angle) + std::fabs(std::cos(correction) * airspeed);
    if (ground <= 0)
        return leg;
    leg.solved = true;
    leg.groundSpeed = ground;
    // nearbyint rounds halves to even in the default rounding mode.
    leg.heading = int(std::nearbyint(track + correction * 180.0 / M_PI + 720)) % 360;
    return leg;
}

double roundToWholeSeconds(double dayFraction)
{
    const long long ms = std::llround(dayFraction * 86400000.0);
    long long seconds = ms / 1000;
    // For example, 1500 ms gives 2 seconds and 1499 ms gives 1.
    if (ms % 1000 > 499)
        ++seconds;
    return double(seconds) / 86400.0;
}

} // namespace rd
