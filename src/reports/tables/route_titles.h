#pragma once

#include "data/settings.h"

#include <QString>

namespace rd::reports {

// "1st", "2nd", "3rd", "4th": the position of a route among the flown routes.
QString routeOrdinal(const Settings& settings, int route);

// "1st route  (RED)" for the route flown first, and so on (two blanks
// before the bracket, as the titles print it); empty when the route's order
// is not 1..4.
QString routeOrderTitle(int order, int route);

// "Starting list:  1st route  (RED)".
QString startingListTitle(const Settings& settings, int route);
// "Flight plan:  1st route  (RED)".
QString flightPlanTitle(const Settings& settings, int route);

} // namespace rd::reports
