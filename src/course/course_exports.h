#pragma once

#include "common/user_dialogs.h"
#include "course/course_drawing.h"
#include "data/competition.h"

#include <QString>

namespace rd {

// The course of a route as a KML document for map viewers: legs (arcs as
// arcs, legs with a gate azimuth dashed), gates across the legs, arc centres
// and a named pushpin per point from the SP to the FP.
QString courseKml(const std::vector<CourseRecord>& routeRows, const Settings& settings,
                  const CourseDrawingOptions& options = {});

// The same course as GPX 1.1: the SP as a waypoint, every leg piece a track.
QString courseGpx(const std::vector<CourseRecord>& routeRows, const CourseDrawingOptions& options = {});

// Where a route's export lies: RED/RED.kml ... under the competition
// directory. An existing directory or file whose name differs only in case
// is used as it is.
QString courseExportPath(const QString& competitionDir, int route, const QString& extension);

// StageKml, StageGPX: check the route and write its export. The check's and
// the file system's messages are shown; false when nothing was written.
bool exportCourseKml(const Competition& competition, int route, UserDialogs& dialogs);
bool exportCourseGpx(const Competition& competition, int route, UserDialogs& dialogs);

// RefreshKml: writes the course KML again for every route that already has one.
void refreshCourseKml(const Competition& competition, UserDialogs& dialogs);

} // namespace rd
