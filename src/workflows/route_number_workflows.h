#pragma once

#include "common/user_dialogs.h"
#include "data/settings.h"

#include <QString>

namespace rd {

// The caption of a route button: "RE&D route = 1" and so on.
QString routeButtonCaption(int route, int number);

// Routes (1..3) whose number is also taken by a route later in the order
// RED, GREEN, BLUE, YELLOW; one "Wrong route number." each.
std::vector<int> routesWithRepeatedNumber(const Settings& settings);

// The "X" of the route-number panel: shows one message per repeated number;
// true when the panel may close.
bool checkRouteNumbers(const Settings& settings, UserDialogs& dialogs);

inline const QString kWrongRouteNumber = QStringLiteral("Wrong route number.");

} // namespace rd
