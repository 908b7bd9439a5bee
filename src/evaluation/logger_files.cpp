/*
 * Path helpers for the logger evaluation: replacing a file's extension, finding a file whatever
 * the case of its name, and listing a directory's logger and GPX files through the shared filesIn.
 */
#include "evaluation/logger_files.h"

#include <QDir>
#include <QFileInfo>

namespace rd {

QString replacedExtension(const QString& path, const QString& suffix)
{
    // Only a dot after the last slash or backslash counts: "a.b/track" + ".log" gives
    // "a.b/track.log", and "x/f.igc" gives "x/f.log".
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot > separator ? path.left(dot) : path) + suffix;
}

QString findIgnoringCase(const QString& path)
{
    const QFileInfo info(path);
    // An existing path is returned as given. Otherwise the first case-insensitive match in the
    // listing is returned as a path in the absolute directory.
    if (info.exists())
        return path;
    const QDir dir = info.absoluteDir();
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

namespace {

QStringList filesIn(const QString& dir, const QStringList& patterns)
{
    QDir d(dir);
    d.setNameFilters(patterns);
    d.setFilter(QDir::Files);
    d.setSorting(QDir::Name);
    QStringList paths;
    for (const QString& name : d.entryList())
        paths << d.filePath(name);
    return paths;
}

} // namespace

QStringList loggerFilesIn(const QString& dir)
{
    // QDir name filters match without regard to case.
    return filesIn(dir, {QStringLiteral("*.gac"), QStringLiteral("*.igc")});
}

QStringList gpxRecordsIn(const QString& dir)
{
    // For a directory named RED this is "RED.gpx", compared without regard to case.
    const QString course = QDir(dir).dirName() + QStringLiteral(".gpx");
    QStringList records = filesIn(dir, {QStringLiteral("*.gpx")});
    records.removeIf(
        [&](const QString& path) { return QFileInfo(path).fileName().compare(course, Qt::CaseInsensitive) == 0; });
    return records;
}

} // namespace rd
