#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace rd {

// The wind records of a route in group order.
std::vector<int> windRowsOf(const Competition& competition, int route);

// Group 1's wind record of a route: created when the route has none, and
// the first record made group 1 led by starting number 1.
void ensureGroupOneWind(Competition& competition, int route);

// Opening either starting-list window: group 1's wind record, the heading
// copies and the colour word of the route into every crew with an airspeed.
void openStartingList(Competition& competition, int route, UserDialogs& dialogs);

// The step-6 dialog of the automatic list: shows the working-table rows
// `rows` (crews that share an aircraft) and lets the user change their
// groups within 1..groups. False cancels the calculation.
using GroupCorrectionDialog = std::function<bool(Competition& competition, const std::vector<int>& rows, int groups)>;

// "Ca&lculate" of the automatic list for a route (which becomes the current
// route while it runs): starting numbers, groups and take-off times of every
// crew with an airspeed, the groups' wind records and leaders, the route
// length (0 without a course, which the list then remembers). Refused with
// a message (nothing changed) for a route without crews
// with an airspeed, an interval of 0, crews without a registration, two
// crews of one name and registration, or take-offs after midnight. Saves.
bool calculateAutomaticStartingList(Competition& competition, int route, UserDialogs& dialogs,
                                    const GroupCorrectionDialog& correctGroups);

// "Ca&lculate" of the manual list: take-off times and groups from the typed
// starting numbers and the groups' leaders and first take-off times. Crews
// left without a time by inconsistent leader numbers are named in a warning.
bool calculateManualStartingList(Competition& competition, int route, UserDialogs& dialogs);

// A group correction "NAME|REGISTRATION=G" as the command line gives it.
struct GroupCorrection {
    QString name;
    QString registration;
    int group = 0;
};
std::optional<GroupCorrection> parseGroupCorrection(const QString& text);
// Applies corrections to the dialog's rows; false after a message (a crew
// not among the rows, a group outside 1..groups).
bool applyGroupCorrections(Competition& competition, const std::vector<int>& rows, int groups,
                           const std::vector<GroupCorrection>& corrections, UserDialogs& dialogs);

// Closing either starting-list window: saves, propagates a changed wind,
// puts the crews into the route table and writes the competitor files for
// the loggers.
void closeStartingList(Competition& competition, int route, UserDialogs& dialogs);

// The route constants the pickers of the starting-list windows edit.
enum class RouteConstant { Interval, TechnicalTime, TimeAfterFp, Handover, HandoverLowTime };
// A picker's new value: seconds dropped (and, for the pickers that show
// minutes only, kept below an hour); a new time after FP goes to the crews
// at once. Returns the value stored.
double setRouteConstant(Competition& competition, int route, RouteConstant constant, double value,
                        UserDialogs& dialogs);
double routeConstant(const Competition& competition, int route, RouteConstant constant);

} // namespace rd
