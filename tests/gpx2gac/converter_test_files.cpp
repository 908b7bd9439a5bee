/*
 * Gives the converter tests their file plumbing: raw byte writes and reads, fixtures from the
 * RALLYDESK_FIXTURES directory, directory listings that show hidden and special entries, and GPX
 * 1.1 text. convertIn joins these: it writes the GPX beside the expected output, calls
 * gpx2gac::convertGpxFile, and reads the output back only when the result reports success.
 */
#include "converter_test_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace converter_testing {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixture(const QString& name)
{
    return readBytes(QStringLiteral(RALLYDESK_FIXTURES "/") + name);
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray gpx11(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           + body + "\n</gpx>\n";
}

QByteArray longTrack(int points)
{
    QByteArray body = "<trk><trkseg>\n";
    const QDateTime start(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < points; ++i) {
        const double lat = 49.0 + i * 0.025 / 60.0; // 0.025 NM a second
        body += QStringLiteral("<trkpt lat=\"%1\" lon=\"16.0\"><ele>450</ele><time>%2</time></trkpt>\n")
                    .arg(lat, 0, 'f', 7)
                    .arg(start.addSecs(i).toString(Qt::ISODate))
                    .toUtf8();
    }
    return gpx11(body + "</trkseg></trk>");
}

Converted convertIn(const QString& dir, const QByteArray& gpx, const QString& name)
{
    const QString path = QDir(dir).filePath(name);
    writeBytes(path, gpx);
    Converted c;
    c.result = gpx2gac::convertGpxFile(path);
    if (c.result.ok)
        c.output = readBytes(c.result.outputPath);
    return c;
}

QByteArray bRecords(const QByteArray& output)
{
    QByteArray records;
    // Splitting on LF keeps each line's CR, so appending LF restores CR LF records; header lines
    // are left out.
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith('B'))
            records += line + '\n';
    return records;
}

} // namespace converter_testing
