#pragma once

#include "common/progress.h"
#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QString>

#include <vector>

namespace rd {

// A leg with a length that the wind leaves no solution for: flown with leg
// time, heading and ground speed 0.
struct LegWithoutSolution {
    int porSt = 0;
    int leg = 0;   // CisUs
    QString place; // Mi
};

struct TimetableOutcome {
    bool computed = false; // false after a message: nothing changed
    bool rebuilt = false;  // the detail table was made anew
    std::vector<LegWithoutSolution> legsWithoutSolution;
};

// VypCasyN: the crews into the route's crew table (DoplnDoExN), then every
// crew's timetable over every point of the route into its detail rows: leg
// times with the wind triangle, planned times of day and from take-off,
// distances. The detail table is made anew when its size no longer matches
// crews x points or the course changed (GZmTrN), after asking when it holds
// passage times or penalties; otherwise the rows are updated in place, so
// evaluation results survive. The course rows get the last crew's values,
// GDelkaTrN the route length; GZmCasyN, GZmTrPlN and GZmTrN are cleared.
// The legs must be up to date (the caller recomputes them when GZmTrN is set).
TimetableOutcome VypCasyN(Competition& competition, int route, UserDialogs& dialogs, Progress& progress);

// "the 3rd leg (TP 02) of crew 5" lines for messages.
QStringList describeLegsWithoutSolution(const std::vector<LegWithoutSolution>& legs);

} // namespace rd
