/*
 * Classifies a path inside a competition directory as a file the competition owns or reads, and
 * refuses an output path that would land on such a file. ownedFileKind splits the relative path
 * and checks, in order: temporary-file markers in any part, names at the top level, the backup
 * tree, the route directories, and the heading pictures. outputPathRefusal resolves the chosen
 * path with resolvedPath, keeps only targets strictly inside the competition directory, and turns
 * the kind into the message. Every comparison of names ignores case.
 */
#include "data/owned_files.h"

#include "common/atomic_file.h"
#include "data/competition.h"
#include "data/routes.h"
#include "data/settings_line.h"
#include "data/store_transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace rd {

namespace {

bool matches(const QString& pattern, const QString& name)
{
    // The pattern is compiled on each call. wildcardToRegularExpression anchors it to the whole
    // name, so "*.lock" does not match "a.lock.bak".
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption)
        .match(name)
        .hasMatch();
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isTableFile(const QString& name)
{
    // Built once, only to read each stored table's file name from its schema. The set of table
    // files is whatever storedTableIds lists.
    static const Competition layouts;
    for (TableId id : Competition::storedTableIds())
        if (same(name, layouts.table(id).schema().fileName))
            return true;
    return false;
}

// A file directly in the competition directory.
QString topLevelKind(const QString& name)
{
    if (isTableFile(name))
        return QStringLiteral("a table file");
    if (same(name, kSettingsFileName))
        return QStringLiteral("the settings file");
    if (same(name, kSaveJournalName))
        return QStringLiteral("the save journal");
    if (same(name, kPublicationRecordName))
        return QStringLiteral("the record of publications");
    if (same(name, QString::fromLatin1(kBaseMapFileName)))
        return QStringLiteral("the base map");
    // Every lock of the directory is the store's, whatever it guards.
    if (matches(QStringLiteral("*.lock"), name))
        return QStringLiteral("a lock file");
    if (matches(QStringLiteral("GPS_OUT*.TXT"), name) || matches(QStringLiteral("GPS_IN*.TXT"), name)
        || matches(QStringLiteral("GPS_IN*.LOG"), name))
        return QStringLiteral("an exchange file with the evaluator");
    return {};
}

// A file of a route directory: the loggers, what the evaluation writes
// beside them, and the course files for the loggers.
QString routeFileKind(const QString& route, const QString& name)
{
    for (const char* pattern : {"*.gac", "*.igc", "*.gpx", "*.log", "*.kml"})
        if (matches(QLatin1String(pattern), name))
            return QStringLiteral("a logger file of the %1 route or its evaluation").arg(route);
    if (matches(QStringLiteral("GPS_*.TXT"), name))
        return QStringLiteral("the list of evaluated files of the %1 route").arg(route);
    if (matches(QStringLiteral("*.CRS"), name) || matches(QStringLiteral("*.WPT"), name))
        return QStringLiteral("a course file for the loggers of the %1 route").arg(route);
    return {};
}

} // namespace

QString ownedFileKind(const QString& relativePath)
{
    // SkipEmptyParts drops the empty parts from leading, trailing or doubled slashes, so
    // "RED//a.igc" still has two parts.
    const QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    // A temporary-file marker in any part, directory or file name, takes precedence over every
    // other rule.
    for (const QString& part : parts)
        if (part.contains(QLatin1String(".rdtmp-")))
            return QStringLiteral("a temporary file of a save or an evaluation");
    const QString& name = parts.last();
    if (parts.size() == 1)
        return topLevelKind(name);
    // Everything under backup, at any depth, belongs to the competition.
    if (same(parts.first(), QStringLiteral("backup")))
        return QStringLiteral("a backup of the competition");
    // Outside backup, a path deeper than a directory and a file name is not the competition's.
    if (parts.size() != 2)
        return {};
    for (int route = 1; route <= kRouteCount; ++route)
        if (same(parts.first(), routeWord(route)))
            return routeFileKind(routeWord(route), name);
    // The pictures of the report heading.
    if (same(parts.first(), QStringLiteral("Pictures"))
        && (matches(QStringLiteral("Picture1.*"), name) || matches(QStringLiteral("Picture2.*"), name)))
        return QStringLiteral("a picture of the report heading");
    return {};
}

QString resolvedPath(const QString& path)
{
    // Starts from an absolute, cleaned path, so a relative input and ".." resolve against the
    // working directory.
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // A chain of links is followed as the system would, up to its own limit.
    for (int hops = 0; hops < 40 && QFileInfo(current).isSymLink(); ++hops)
        current = QDir::cleanPath(QFileInfo(current).symLinkTarget());
    const QFileInfo info(current);
    // Only the directory part is canonicalised, because canonicalFilePath is empty for a file that
    // does not exist. When the parent directory is missing too, the followed path is returned
    // unchanged.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? current : QDir(parent).filePath(info.fileName());
}

QString outputPathRefusal(const QString& competitionDir, const QString& path)
{
    if (competitionDir.isEmpty() || path.isEmpty())
        return {};
    // canonicalFilePath is empty when the directory does not exist; the cleaned absolute path is
    // compared instead.
    QString dir = QFileInfo(competitionDir).canonicalFilePath();
    if (dir.isEmpty())
        dir = QDir::cleanPath(QFileInfo(competitionDir).absoluteFilePath());
    const QString target = resolvedPath(path);
    // The trailing slash keeps /comp2/x from counting as inside /comp. A target equal to the
    // directory itself is never refused.
    if (!target.startsWith(dir + QLatin1Char('/'), Qt::CaseInsensitive))
        return {};
    // The kind is computed from the path below the directory. For example, dir /c and target
    // /c/Pictures/Picture1.png give "Pictures/Picture1.png", which is a picture of the report
    // heading.
    const QString kind = ownedFileKind(target.mid(dir.size() + 1));
    if (kind.isEmpty())
        return {};
    // The message names the resolved target only when resolving links or ".." changed the path.
    const QString named = QDir::cleanPath(QFileInfo(path).absoluteFilePath()) == target
                              ? QDir::toNativeSeparators(path)
                              : QStringLiteral("%1 (which leads to %2)")
                                    .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target));
    return QStringLiteral("%1 is %2 of the competition; an output must not replace it. Choose another file.")
        .arg(named, kind);
}

} // namespace rd
