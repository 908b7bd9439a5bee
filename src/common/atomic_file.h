#pragma once

#include <QByteArray>
#include <QString>

namespace rd {

// Writes the whole file or nothing: an interrupted write leaves the old file.
// On failure returns false and describes the reason in *error.
bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error);

// Flushes a finished file to disk before it is renamed over an old one.
bool syncFileToDisk(const QString& path);

} // namespace rd
