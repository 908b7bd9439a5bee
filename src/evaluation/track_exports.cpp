#include "evaluation/track_exports.h"

#include "common/atomic_file.h"
#include "evaluation/evaluation_log.h"
#include "evaluation/flown_track.h"
#include "evaluation/logger_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace rd {

namespace {

// Logger files of a long day with a second logger stay far below this.
constexpr qint64 kLargestLoggerFile = 256 * 1024 * 1024;

std::vector<QByteArray> outsideTimes(const QString& loggerFile)
{
    QStringList lines;
    std::vector<QByteArray> times;
    if (!readCompanionLog(loggerFile, &lines))
        return times;
    for (int i = 1; i < lines.size(); ++i)
        times.push_back(lines[i].toLatin1());
    return times;
}

bool writeBesideLogger(const QString& loggerFile, const QString& target, const QByteArray& contents,
                       QStringList& problems)
{
    if (QFileInfo(target).absoluteFilePath().compare(QFileInfo(loggerFile).absoluteFilePath(), Qt::CaseInsensitive)
        == 0) {
        problems << QStringLiteral("The KML of %1 would replace the logger file itself; it was not written.")
                        .arg(QFileInfo(loggerFile).fileName());
        return false;
    }
    QString error;
    if (writeFileAtomically(target, contents, &error))
        return true;
    problems << error;
    return false;
}

} // namespace

bool exportFlownTracks(const QStringList& loggerFiles, TrackDocuments documents, Progress& progress,
                       UserDialogs& dialogs)
{
    QStringList problems;
    QSet<QString> iconChecked;
    progress.start(int(loggerFiles.size()));
    for (int k = 0; k < loggerFiles.size(); ++k) {
        const QString& file = loggerFiles[k];
        QByteArray contents;
        QString error;
        if (!readRegularFile(file, &contents, &error, kLargestLoggerFile)) {
            problems << error;
            progress.advance(k + 1);
            continue;
        }
        const std::vector<TrackFix> fixes = trackFixes(contents);
        if (documents.line)
            writeBesideLogger(file, replacedExtension(file, QStringLiteral(".kml")), trackLineKml(fixes), problems);
        if (documents.times
            && writeBesideLogger(file, replacedExtension(file, QStringLiteral("_times.kml")),
                                 trackTimesKml(fixes, outsideTimes(file)), problems)) {
            const QString dir = QFileInfo(file).absolutePath();
            const QString icon = QDir(dir).filePath(QString::fromLatin1(kPointIconName));
            // A picture the user put there is kept.
            if (!iconChecked.contains(dir) && !QFileInfo::exists(icon) && !QFileInfo(icon).isSymLink()
                && !writeFileAtomically(icon, pointIconPng(), &error))
                problems << error;
            iconChecked.insert(dir);
        }
        progress.advance(k + 1);
    }
    progress.finish();
    if (problems.isEmpty())
        return true;
    dialogs.error(QStringLiteral("Not every KML file of the flown tracks was written:\n") + problems.join(u'\n'));
    return false;
}

} // namespace rd
