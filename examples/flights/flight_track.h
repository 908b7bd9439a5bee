#pragma once

#include "crew_plan.h"

#include <vector>

namespace flights {

// One logger fix: local seconds of the day, position, pressure altitude.
struct Fix {
    int time = 0;
    Point at;
    double altitudeMetres = 0;
    double knots = 0;
};

// The crew's flight from standing before the runway to standing after its
// landing: take-off across the T/O gates at the planned time, a hold before
// the SP, every gate at its planned time give or take a few seconds, the
// faults of `faults`, and back to the airfield. The same crew always flies
// the same track. `finishTime` receives the FP passage.
std::vector<Fix> flyCrew(const CrewPlan& plan, const CrewFaults& faults, double* finishTime);

} // namespace flights
