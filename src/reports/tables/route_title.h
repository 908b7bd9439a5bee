#pragma once

#include <QString>

namespace rd::reports {

// "1st route  (RED)" for the route flown first, and so on (two blanks
// before the bracket, as the titles print it); empty when the route's order
// is not 1..4.
QString routeOrderTitle(int order, int route);

} // namespace rd::reports
