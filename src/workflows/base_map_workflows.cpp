/*
 * Imports, removes and describes the competition folder's base map file. Before copying,
 * importBaseMap refuses read-only competitions, refuses the map being imported onto itself, checks
 * the source opens as a map, and checks free space and the target's writability. It copies through
 * copyInChunks into a temporary file beside the target and reopens that copy as a map. Only then
 * does it rename the copy over the target and sync the folder. Each public function shows a
 * message through UserDialogs before returning false.
 */
#include "workflows/base_map_workflows.h"

#include "common/atomic_file.h"
#include "map/base_map.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace rd {

namespace {

// Room kept free beside the copy for the tables' own saves.
constexpr qint64 kSpareBytes = 16 * 1024 * 1024;
// One chunk is one progress step: a 10 MB file is copied in 3 steps of at most 4 MB.
constexpr qint64 kChunkBytes = 4 * 1024 * 1024;

// Binary megabytes with one decimal: 1572864 bytes read "1.5 MB".
QString megabytes(qint64 bytes)
{
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

// True means the action is refused and the message already shown; callers then return false.
bool refuseReadOnly(const Competition& competition, const QString& what, UserDialogs& dialogs)
{
    if (!competition.readOnly())
        return false;
    dialogs.error(QStringLiteral("The competition is opened read-only: %1.").arg(what));
    return true;
}

// Copies `from` into the new file `to` in chunks; false with the reason, or
// with *cancelled set when the user stopped it.
bool copyInChunks(const QString& from, const QString& to, Progress& progress, bool* cancelled, QString* reason)
{
    QFile source(from), target(to);
    if (!source.open(QIODevice::ReadOnly)) {
        *reason = source.errorString();
        return false;
    }
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *reason = target.errorString();
        return false;
    }
    const qint64 total = source.size();
    // Rounds up: 9 MB gives (9 + 3) / 4 = 3 steps, and an empty file gives 0 steps.
    const int steps = int((total + kChunkBytes - 1) / kChunkBytes);
    progress.start(steps);
    // `step == 0` runs the loop once even for 0 steps, so an empty source is read, written as
    // nothing and ends at the empty chunk.
    for (int step = 0; step < steps || step == 0; ++step) {
        progress.describe(QStringLiteral("Copying the base map: %1 of %2")
                              .arg(megabytes(qint64(step) * kChunkBytes), megabytes(total)));
        // The step passed is the number of chunks already copied, before this chunk is read.
        progress.advance(step);
        if (progress.cancelled()) {
            *cancelled = true;
            return false;
        }
        const QByteArray chunk = source.read(kChunkBytes);
        // An empty read without an error is the end of the file; it is written as nothing and ends
        // the loop.
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            *reason = source.errorString();
            return false;
        }
        if (target.write(chunk) != chunk.size()) {
            *reason = target.errorString();
            return false;
        }
        if (chunk.isEmpty())
            break;
    }
    progress.finish();
    // The copy fails when its size differs from the source size taken before copying, for example
    // when the source changed during the copy.
    if (!target.flush() || target.size() != total) {
        *reason = target.errorString();
        return false;
    }
    target.close();
    if (target.error() != QFileDevice::NoError) {
        *reason = target.errorString();
        return false;
    }
    // The copy is synced to disk before it may replace the base map.
    if (!syncFileToDisk(to)) {
        *reason = QStringLiteral("it could not be written to disk");
        return false;
    }
    return true;
}

} // namespace

// The file must fit with kSpareBytes to spare. A 100 MB file needs 116 MB, so 110 MB free gives a
// message. An invalid volume or an unknown (negative) free size yields an empty result, so it
// counts as fitting.
QString freeSpaceProblem(const QString& dir, qint64 bytes)
{
    const QStorageInfo storage(dir);
    if (!storage.isValid())
        return {};
    const qint64 available = storage.bytesAvailable();
    if (available < 0 || available >= bytes + kSpareBytes)
        return {};
    return QStringLiteral("it needs %1 free in %2, and only %3 are free")
        .arg(megabytes(bytes + kSpareBytes), QDir::toNativeSeparators(dir), megabytes(available));
}

bool importBaseMap(const Competition& competition, const QString& file, Progress& progress, UserDialogs& dialogs)
{
    if (refuseReadOnly(competition, QStringLiteral("no base map can be imported"), dialogs))
        return false;
    const QString target = map::baseMapPath(competition.dir);
    const QString shown = QFileInfo(file).fileName();
    // canonicalFilePath is empty for a missing file, so the exists check keeps a missing source
    // and a missing target from matching.
    if (QFileInfo(file).canonicalFilePath() == QFileInfo(target).canonicalFilePath() && QFileInfo::exists(target)) {
        dialogs.error(QStringLiteral("The file %1 is already the base map of this competition.").arg(shown));
        return false;
    }
    QString error;
    auto checked = map::BaseMap::open(file, &error);
    if (!checked) {
        dialogs.error(error + QStringLiteral(" The base map was not changed."));
        return false;
    }
    // The description is kept for the closing message, and the checked map is released before the
    // copy starts.
    const QString description = checked->description();
    checked.reset();

    // The space needed is the source file's size, plus the spare room added in freeSpaceProblem.
    const QString space = freeSpaceProblem(competition.dir, QFileInfo(file).size());
    if (!space.isEmpty()) {
        dialogs.error(
            QStringLiteral("The base map %1 cannot be imported: %2. The base map was not changed.").arg(shown, space));
        return false;
    }
    const QString unwritable = unwritableReason(target);
    if (!unwritable.isEmpty()) {
        dialogs.error(unwritable + QStringLiteral(" The base map was not changed."));
        return false;
    }
    // The temporary file lies beside the target in the competition folder, so the later rename
    // stays within that folder.
    const QString temporary = createTemporaryBeside(target, &error);
    if (temporary.isEmpty()) {
        dialogs.error(error + QStringLiteral(" The base map was not changed."));
        return false;
    }
    bool cancelled = false;
    QString reason;
    bool copied = copyInChunks(file, temporary, progress, &cancelled, &reason);
    // The copy must read as the original did (the source may have changed
    // meanwhile, or the disk failed).
    if (copied && !map::BaseMap::open(temporary, &reason)) {
        copied = false;
        reason = QStringLiteral("the copy cannot be read back");
    }
    // A failed rename removes the temporary file and reports the rename's own error, so the
    // previous base map stays.
    if (copied && !renameOver(temporary, target, &error)) {
        QFile::remove(temporary);
        dialogs.error(error + QStringLiteral(" The base map was not changed."));
        return false;
    }
    // A cancel is reported as information, while every other failure is reported as an error with
    // its reason.
    if (!copied) {
        QFile::remove(temporary);
        if (cancelled)
            dialogs.information(
                QStringLiteral("The import of the base map %1 was cancelled. The base map was not changed.")
                    .arg(shown));
        else
            dialogs.error(QStringLiteral("The base map %1 cannot be imported: %2. The base map was not changed.")
                              .arg(shown, reason));
        return false;
    }
    // The folder is synced once the rename has put the new base map in place.
    syncDirectory(competition.dir);
    dialogs.information(
        QStringLiteral("The base map is imported as %1: %2.").arg(QLatin1String(kBaseMapFileName), description));
    return true;
}

bool removeBaseMap(const Competition& competition, UserDialogs& dialogs)
{
    if (refuseReadOnly(competition, QStringLiteral("the base map cannot be removed"), dialogs))
        return false;
    const QString path = map::baseMapPath(competition.dir);
    const QFileInfo info(path);
    // exists() is false for a dangling link, so isSymLink keeps such a link removable.
    if (!info.exists() && !info.isSymLink()) {
        dialogs.information(QStringLiteral("The competition has no base map."));
        // Nothing to remove counts as success.
        return true;
    }
    QFile file(path);
    if (!file.remove()) {
        dialogs.error(QStringLiteral("The base map %1 cannot be removed: %2.")
                          .arg(QLatin1String(kBaseMapFileName), file.errorString()));
        return false;
    }
    syncDirectory(competition.dir);
    dialogs.information(QStringLiteral("The base map is removed; the map is drawn without it."));
    return true;
}

QString describeBaseMap(const Competition& competition, UserDialogs& dialogs)
{
    QString error;
    // There are three outcomes: a map gives its description; no map with an error shows the error
    // and returns empty; no map and no error gives the grid message.
    const auto map = map::competitionBaseMap(competition.dir, &error);
    if (map)
        return map->description();
    if (!error.isEmpty()) {
        dialogs.error(error);
        return {};
    }
    return QStringLiteral("No base map: the map is drawn with a latitude/longitude grid.");
}

} // namespace rd
