#pragma once

#include "data/records.h"

#include <QString>

#include <vector>

namespace rd {

// A flight reaches its course: a logger file none of whose fixes comes this
// close to a point of the route's course was recorded elsewhere (another
// day, another airfield). Generous beyond any gate or turn-point circle, and
// the take-off rows alone lie within it for a crew that went no further.
constexpr double kRouteAreaMiles = 10.0;

// Why a logger file holds no flight of the route, before the evaluator reads
// it: it cannot be read, is empty, has no fix records (B records), fewer than
// two fixes, or no fix within kRouteAreaMiles of a point of `routeRows`
// (checked only when the course has points). Empty when it may be evaluated.
QString loggerFlightRefusal(const QString& path, const std::vector<CourseRecord>& routeRows);

} // namespace rd
