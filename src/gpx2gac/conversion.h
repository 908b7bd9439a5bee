#pragma once

#include <QString>

#include <optional>

namespace gpx2gac {

// The converted file of a GPX file: the GPX path without its last four
// characters, followed by " conv.gac" ("crew 07.gpx" -> "crew 07 conv.gac").
// Only a name ending in ".gpx" (any case) is taken, so the cut never
// reaches into the directory part.
std::optional<QString> convertedFilePath(const QString& gpxPath);

struct ConversionResult {
    bool ok = false;
    QString outputPath;
    qint64 fixes = 0;
    qint64 dropped = 0; // points in a second already written
    int tracks = 0;     // that gave points; 0 when a route was converted
    int segments = 0;
    QString error; // names the file and, where it helps, the point
};

// Converts one GPX file into the logger file beside it. On any failure no
// new file is left and an old converted file stays as it was.
ConversionResult convertGpxFile(const QString& gpxPath);

// "07 conv.gac: 7190 fixes from 2 tracks joined in time order; ...", for
// the line a successful conversion prints.
QString summary(const ConversionResult& result);

} // namespace gpx2gac
