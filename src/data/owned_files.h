#pragma once

#include <QString>

namespace rd {

// The record of the lists the competition printed and published, with
// their versions.
inline const QString kPublicationRecordName = QStringLiteral("Publications.json");

// The offline base map the flight map draws under the course.
inline constexpr const char* kBaseMapFileName = "BaseMap.mbtiles";

// What a file of a competition directory is to the competition, when it
// owns or reads it: "a table file", "the save journal", "a logger file of
// the RED route" ...; empty for any other file. `relativePath` is the path
// inside the competition directory, with "/" between its parts; names are
// compared without regard to case, as a competition on a memory stick or a
// network share sees them.
QString ownedFileKind(const QString& relativePath);

// Why a file the user chose as an output (a PDF, CSV, HTML, KML file) may
// not be written there: after links and ".." are resolved, it is a file
// that the competition in `competitionDir` owns or reads, which the output
// would replace. Empty when it may be written.
QString outputPathRefusal(const QString& competitionDir, const QString& path);

// `path` with "..", "." and every symbolic link resolved, also when the
// file itself or a link's target does not exist yet.
QString resolvedPath(const QString& path);

} // namespace rd
