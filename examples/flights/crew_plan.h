#pragma once

#include "geo.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace flights {

// A point of a crew's flight plan: where, and when (local seconds of the day)
// the timetable has the crew there. The leg that starts here is an arc
// around `arcCentre` when `arc` is 1 (clockwise) or 2 (anticlockwise).
struct PlannedPoint {
    QString name;
    int kind = 0;
    Point at;
    double time = 0;
    int arc = 0;
    Point arcCentre;
};

// How a crew flew apart from its flight plan.
struct CrewFaults {
    std::map<QString, int> lateAt; // point name -> seconds late
    std::optional<QString> missed; // point passed to the side of its gate
    double missedByMetres = 0;
    std::optional<QString> dipAfter; // point after which the crew sinks
    double dipFeet = 0;
    std::optional<int> handInMinutes; // after the FP
    int fixSeconds = 1;
    bool gac = false; // the loggers' own format instead of IGC
};

struct CrewPlan {
    int startNumber = 0;
    double tasKnots = 0;
    double minutesToHandIn = 0;       // the deadline after the FP
    std::vector<PlannedPoint> points; // T/O, T/O, SP, ..., FP (no landing rows)
};

// Reads the faults file: "kind;CREW;..." lines, "#" comments. Empty on
// success, else the message naming the line.
QString readFaults(const QString& path, std::map<int, CrewFaults>& faults);

} // namespace flights
