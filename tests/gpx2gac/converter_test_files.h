#pragma once

// Small file helpers for the converter's tests.

#include "conversion.h"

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

struct Converted {
    gpx2gac::ConversionResult result;
    QByteArray output;
};

// Writes `gpx` as `name` in `dir` and converts it.
Converted convertIn(const QString& dir, const QByteArray& gpx, const QString& name = QStringLiteral("07.gpx"));

// The B records of a converted file, one a line ending in LF.
QByteArray bRecords(const QByteArray& output);

} // namespace converter_testing
