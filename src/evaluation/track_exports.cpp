/*
 * Writes the flown-track KML documents beside logger files, in batches of kFilesAtATime files. For
 * each batch the targets are first reserved in a FileBatch, one file after another. The
 * conversions then run in parallel on kThreads threads, each filling only its own reserved slots,
 * and the batch is committed once all of them are done. Problems are gathered per job and told in
 * one error after every batch and every icon has been tried.
 */
#include "evaluation/track_exports.h"

#include "common/atomic_file.h"
#include "evaluation/evaluation_log.h"
#include "evaluation/file_batch.h"
#include "evaluation/flown_track.h"
#include "evaluation/logger_files.h"
#include "evaluation/parallel_work.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace rd {

namespace {

// Logger files of a long day with a second logger stay far below this.
constexpr qint64 kLargestLoggerFile = 256 * 1024 * 1024;
// Files read, converted and flushed side by side; a bounded number at a
// time, so that the documents in memory stay few.
constexpr int kThreads = 8;
constexpr int kFilesAtATime = 32;

// Returns the companion log's lines after its first line, as Latin-1 bytes; an unreadable or
// missing log gives an empty list.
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

// One logger file's documents: reserved beside it, then filled.
struct TrackJob {
    QString file;
    // Indices into the batch; -1 means not asked for or refused.
    int line = -1, times = -1; // reserved in the batch
    int hoursToLocal = 0;
    QStringList problems;
};

int reserveBeside(FileBatch& batch, TrackJob& job, const QString& suffix)
{
    const QString target = replacedExtension(job.file, suffix);
    // A target equal to the logger file itself, ignoring case, is refused instead of reserved.
    if (QFileInfo(target).absoluteFilePath().compare(QFileInfo(job.file).absoluteFilePath(), Qt::CaseInsensitive)
        == 0) {
        job.problems << QStringLiteral("The KML of %1 would replace the logger file itself; it was not written.")
                            .arg(QFileInfo(job.file).fileName());
        return -1;
    }
    QString error;
    const int index = batch.reserve(target, &error);
    if (index < 0)
        job.problems << error;
    return index;
}

void convert(FileBatch& batch, TrackJob& job)
{
    // With nothing reserved, the logger file is not even read.
    if (job.line < 0 && job.times < 0)
        return;
    QByteArray contents;
    QString error;
    if (!readRegularFile(job.file, &contents, &error, kLargestLoggerFile)) {
        job.problems << error;
        return;
    }
    const std::vector<TrackFix> fixes = trackFixes(contents);
    // The raw contents are dropped once parsed, so that only the fixes stay in memory while the
    // documents are filled.
    contents.clear();
    if (job.line >= 0 && !batch.fill(job.line, trackLineKml(fixes), &error))
        job.problems << error;
    if (job.times >= 0
        && !batch.fill(job.times, trackTimesKml(fixes, outsideTimes(job.file), job.hoursToLocal), &error))
        job.problems << error;
}

} // namespace

bool exportFlownTracks(const QStringList& loggerFiles, TrackDocuments documents, Progress& progress,
                       UserDialogs& dialogs)
{
    QStringList problems;
    QSet<QString> withTimes;
    progress.start(int(loggerFiles.size()));
    for (int first = 0; first < loggerFiles.size(); first += kFilesAtATime) {
        FileBatch batch;
        std::vector<TrackJob> jobs;
        // mid takes up to the next 32 names; for example, 70 files run as batches of 32, 32 and 6.
        for (const QString& file : loggerFiles.mid(first, kFilesAtATime)) {
            TrackJob& job = jobs.emplace_back(TrackJob{file});
            job.hoursToLocal = documents.hoursToLocal;
            if (documents.line)
                job.line = reserveBeside(batch, job, QStringLiteral(".kml"));
            if (documents.times)
                job.times = reserveBeside(batch, job, QStringLiteral("_times.kml"));
        }
        runInParallel(
            int(jobs.size()), kThreads, [&](int i) { convert(batch, jobs[std::size_t(i)]); },
            [&](int done) { progress.advance(first + done); });
        for (const TrackJob& job : jobs) {
            problems << job.problems;
            // Only directories of jobs that finished without a problem get the icon.
            if (documents.times && job.problems.isEmpty())
                withTimes.insert(QFileInfo(job.file).absolutePath());
        }
        // The commit comes only after every job of the batch has finished; its errors join the
        // list.
        problems << batch.commit();
    }
    // The icon the points name, beside their documents; a picture the user put there is kept.
    for (const QString& dir : withTimes) {
        const QString icon = QDir(dir).filePath(QString::fromLatin1(kPointIconName));
        QString error;
        // An existing file, or a symlink even if dangling, is left as it is.
        if (!QFileInfo::exists(icon) && !QFileInfo(icon).isSymLink()
            && !writeFileAtomically(icon, pointIconPng(), &error))
            problems << error;
    }
    progress.finish();
    if (problems.isEmpty())
        return true;
    dialogs.error(QStringLiteral("Not every KML file of the flown tracks was written:\n") + problems.join(u'\n'));
    return false;
}

} // namespace rd
