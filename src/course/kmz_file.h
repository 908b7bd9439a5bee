#pragma once

#include <QByteArray>
#include <QString>

namespace rd {

// The most a KMZ's KML may unpack to. A planned route is a few kilobytes; the
// limit keeps a small archive from filling the memory as it unpacks.
constexpr qint64 kMaxKmzKmlBytes = 16 * 1024 * 1024;

struct KmzContents {
    QByteArray kml;
    QString entryName; // as shown in messages
    QString error;     // without the file name; empty when read
};

// The KML document of a KMZ archive (a zip as Google Earth writes it):
// doc.kml when there is one, else the first .kml entry. Other entries
// (images, icons) are not unpacked. No more than `maximumBytes` are ever
// unpacked, whatever the archive's header claims.
KmzContents kmlFromKmz(const QByteArray& archive, qint64 maximumBytes = kMaxKmzKmlBytes);

// True when the file name says KMZ.
bool isKmzFileName(const QString& fileName);

} // namespace rd
