#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <vector>

namespace rd {

// ZkZadaniTrate: whether the rows of a route (landing rows included) form a
// route that can be computed. A failure is shown with its reason.
bool checkRoute(const Competition& competition, int route, UserDialogs& dialogs);

// The rule that failed, or an empty text.
QString routeCheckFailure(const Competition& competition, int route);

// The same checks on rows of one route not stored yet, in route order.
QString routeCheckFailure(const std::vector<CourseRecord>& rows);
QString repeatedPointFailure(const std::vector<CourseRecord>& rows);

// Two consecutive rows of a route at one position (to the six decimals the
// evaluator reads): both rows and the fix, or an empty text.
QString repeatedPointFailure(const Competition& competition, int route);

} // namespace rd
