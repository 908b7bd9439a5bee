#pragma once

#include "data/competition.h"
#include "reports/tables/competitor_list.h"

#include <vector>

namespace rd::reports {

enum class FlightPlanKind { ZeroTime, RealTime };

// Flight plans of a route, one page per starting number of `starts` in that
// order, over the route's crew row and its SP, TP, FP, iFP and iSP rows as
// the timetable filled them; the leg-time columns only with `legTimes`.
PreparedReport flightPlans(const Competition& competition, int route, FlightPlanKind kind, bool legTimes,
                           const std::vector<int>& starts);

QString flightPlansPdf(const Competition& competition, int route, FlightPlanKind kind, bool legTimes,
                       const std::vector<int>& starts, const QString& pdfPath);

} // namespace rd::reports
