#pragma once

// Small file helpers for the converter's tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace converter_testing {

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);
QByteArray fixture(const QString& name);
// Names in a directory, hidden ones included, sorted.
QStringList entries(const QString& dir);

// A GPX 1.1 document around `body` (the children of <gpx>).
QByteArray gpx11(const QByteArray& body);
// A track of `points` points a second apart going north at 90 knots.
QByteArray longTrack(int points);

} // namespace converter_testing
