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
    bool computed = false;    // false after a message: nothing changed
    int crewsWithNewRows = 0; // crews whose rows of the points were made: new on the route, or the points changed
    std::vector<LegWithoutSolution> legsWithoutSolution;
};

// VypCasyN: the crews into the route's crew table (DoplnDoExN), then every
// crew's timetable over every point of the route into its detail rows: leg
// times with the wind triangle, planned times of day and from take-off,
// distances. Only the crews whose rows no longer stand for the route's
// points one by one get new rows (after asking when they hold passage times
// or penalties), a crew new on the route gets its rows, and every other row
// is updated in place, so evaluation results and judges' entries survive a
// moved point or a new wind. The course rows get the last crew's values,
// GDelkaTrN the route length; GZmCasyN, GZmTrPlN and GZmTrN are cleared.
// The legs must be up to date (the caller recomputes them when GZmTrN is set).
TimetableOutcome VypCasyN(Competition& competition, int route, UserDialogs& dialogs, Progress& progress);

// "the 3rd leg (TP 02) of crew 5" lines for messages.
QStringList describeLegsWithoutSolution(const std::vector<LegWithoutSolution>& legs);

} // namespace rd
