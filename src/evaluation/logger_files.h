#pragma once

#include "common/logger_file_names.h"

#include <QString>
#include <QStringList>

namespace rd {

// `path` with the extension of its file name replaced by `suffix`
// (".log", "_times.kml"); a name without extension gets the suffix appended.
QString replacedExtension(const QString& path, const QString& suffix);

// The file that `path` names, looked up in its directory without regard to
// case; empty when there is none.
QString findIgnoringCase(const QString& path);

// The logger files (*.gac, *.igc in any case) of a directory, by name.
QStringList loggerFilesIn(const QString& dir);
// The GPX records (*.gpx in any case) of a directory, by name. A route
// directory also holds the course as GPX, named like the directory
// (RED/RED.gpx): it is no flown track and is left out.
QStringList gpxRecordsIn(const QString& dir);

} // namespace rd
