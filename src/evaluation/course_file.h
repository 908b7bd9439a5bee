#pragma once

#include "data/records.h"
#include "data/settings.h"

#include <QStringList>

#include <vector>

namespace rd {

// A coordinate in the fixed columns of the exchange files: six decimals,
// right-aligned in `width` characters (10 for a latitude, 11 for a longitude).
QString coordinateField(double degrees, int width);

// GPS_OUT: the header of gate settings and one line per course row of the
// route (landing rows included), in course order.
QStringList courseFileLines(const Settings& settings, const std::vector<CourseRecord>& routeRows);

} // namespace rd
