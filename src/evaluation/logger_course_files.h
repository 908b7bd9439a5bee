#pragma once

#include "data/records.h"
#include "data/settings.h"

#include <QStringList>

#include <vector>

namespace rd {

struct LoggerCourseFiles {
    QStringList gates;     // RED.CRS: gates with the time-gate half width
    QStringList lines;     // RED_L.CRS: gates with the extended-line half width
    QStringList waypoints; // RED.WPT: OziExplorer waypoints from the SP on
};

// The files for the crews' loggers, from the route's course rows in course
// order (landing rows included).
LoggerCourseFiles loggerCourseFiles(const Settings& settings, const std::vector<CourseRecord>& routeRows);

// Writes RED/RED.CRS, RED/RED_L.CRS and RED/RED.WPT (by route) under the
// competition directory. Stops at the first file that cannot be written.
bool writeLoggerCourseFiles(const QString& competitionDir, int route, const LoggerCourseFiles& files, QString* error);

} // namespace rd
