#pragma once

namespace rd {

// A leg flown with the wind: the heading before the magnetic variation
// (whole degrees, halves to even) and the ground speed. Without a solution
// (a crosswind the airspeed cannot hold, or a head wind at least as strong
// as the airspeed) both are 0 and `solved` is false.
struct LegSolution {
    bool solved = false;
    int heading = 0;
    double groundSpeed = 0;
};
LegSolution windTriangle(int track, int windFrom, int windSpeed, int airspeed);

// A day fraction taken to the nearest millisecond, then to whole seconds,
// a half second and more going up.
double roundToWholeSeconds(double dayFraction);

} // namespace rd
