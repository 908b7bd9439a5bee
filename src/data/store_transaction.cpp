#include "data/store_transaction.h"

#include "common/atomic_file.h"
#include "data/competition_locks.h"
#include "data/routes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace rd {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool isDirectory(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A journal line names two plain files of the directory: a temporary file
// and the file it replaces.
bool isJournalEntry(const QString& temporary, const QString& final)
{
    const auto plain = [](const QString& name) {
        return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
               && name != QLatin1String("..");
    };
    return plain(temporary) && plain(final) && temporary.startsWith(final) && isLeftoverTemporary(temporary);
}

// The identity of a written temporary file: a rename keeps it, so the
// recovery tells a file already moved into place from one that is lost.
QByteArray identityOf(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino));
}

// Killed writers leave temporary files and folders anywhere in the
// competition: tables, route files, results beside them. The walk never
// follows a link and stays a few levels deep.
void removeLeftoversIn(const QString& dir, int depth)
{
    const QDir directory(dir);
    for (const QFileInfo& entry :
         directory.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink())
            continue;
        if (isLeftoverTemporary(entry.fileName())) {
            if (entry.isDir())
                QDir(entry.filePath()).removeRecursively();
            else
                QFile::remove(entry.filePath());
        } else if (entry.isDir() && depth > 0) {
            removeLeftoversIn(entry.filePath(), depth - 1);
        }
    }
}

} // namespace

void StoreTransaction::add(const QString& fileName, Writer writer, bool replaceLink)
{
    m_files.push_back({fileName, std::move(writer), replaceLink});
}

bool StoreTransaction::commit(QString* error)
{
    const QDir dir(m_dir);
    if (!QFileInfo(m_dir).isDir()) {
        *error = QStringLiteral("The directory %1 does not exist; nothing was saved.").arg(shown(m_dir));
        return false;
    }
    for (const File& file : m_files) {
        const QString target = dir.filePath(file.name);
        const QString refusal =
            file.replaceLink ? (isDirectory(target) ? unwritableReason(target) : QString()) : unwritableReason(target);
        if (!refusal.isEmpty()) {
            *error = refusal;
            return false;
        }
    }

    std::vector<QString> temporaries;
    const auto discard = [&] {
        for (const QString& path : temporaries)
            QFile::remove(path);
    };
    for (const File& file : m_files) {
        const QString target = dir.filePath(file.name);
        const QString temporary = createTemporaryBeside(target, error);
        if (temporary.isEmpty()) {
            discard();
            return false;
        }
        temporaries.push_back(temporary);
        if (!file.writer(temporary, error)) {
            discard();
            return false;
        }
        if (!syncFileToDisk(temporary)) {
            *error = QStringLiteral("The file %1 cannot be saved: it cannot be flushed to disk.").arg(shown(target));
            discard();
            return false;
        }
    }

    // Readers load under the shared lock, so they see all old or all new.
    DirectoryLock saveLock;
    if (saveLock.take(dir.filePath(kSaveLockName), DirectoryLock::Mode::Exclusive, kSaveLockWaitMs, error)
        != LockStatus::Taken) {
        discard();
        return false;
    }
    if (m_check && !m_check(error)) {
        discard();
        return false;
    }

    // One file is replaced by one rename, which is whole by itself.
    const bool journal = m_files.size() > 1;
    const QString journalPath = dir.filePath(kSaveJournalName);
    if (journal) {
        QByteArray lines;
        for (std::size_t i = 0; i < m_files.size(); ++i)
            lines += QFile::encodeName(QFileInfo(temporaries[i]).fileName()) + '\t' + QFile::encodeName(m_files[i].name)
                     + '\t' + identityOf(temporaries[i]) + '\n';
        if (!writeFileAtomically(journalPath, lines, error)) {
            discard();
            return false;
        }
    }
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        if (!renameOver(temporaries[i], dir.filePath(m_files[i].name), error)) {
            // The journal stays: the next opening completes the save.
            if (!journal)
                discard();
            return false;
        }
    }
    syncDirectory(m_dir);
    if (journal) {
        QFile::remove(journalPath);
        syncDirectory(m_dir);
    }
    if (m_after)
        m_after();
    return true;
}

bool hasUnfinishedSave(const QString& dir)
{
    struct stat info;
    return ::lstat(QFile::encodeName(QDir(dir).filePath(kSaveJournalName)).constData(), &info) == 0;
}

bool finishInterruptedSave(const QString& dir, QString* error)
{
    const QDir directory(dir);
    const QString journalPath = directory.filePath(kSaveJournalName);
    if (!hasUnfinishedSave(dir))
        return true;
    const auto refuse = [&](const QString& reason) {
        *error = QStringLiteral("A save that was cut short in %1 cannot be finished: %2 The journal %3 is kept and "
                                "the competition was not opened; mend the file named and open it again.")
                     .arg(shown(dir), reason, kSaveJournalName);
        return false;
    };
    QByteArray lines;
    QString reason;
    if (!readRegularFile(journalPath, &lines, &reason, 1024 * 1024))
        return refuse(reason);
    for (const QByteArray& line : lines.split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 2 && parts.size() != 3)
            continue;
        const QString temporary = QFile::decodeName(parts[0]);
        const QString final = QFile::decodeName(parts[1]);
        if (!isJournalEntry(temporary, final))
            continue;
        const QString temporaryPath = directory.filePath(temporary);
        const QString finalPath = directory.filePath(final);
        if (QFileInfo(temporaryPath).isFile() && !QFileInfo(temporaryPath).isSymLink()) {
            if (!renameOver(temporaryPath, finalPath, &reason))
                return refuse(reason);
            continue;
        }
        // Gone: already moved into place by the save or an earlier recovery,
        // or lost, and then the save cannot be completed.
        if (parts.size() == 3 && identityOf(finalPath) != parts[2])
            return refuse(QStringLiteral("its temporary file %1 is missing.").arg(shown(temporaryPath)));
    }
    syncDirectory(dir);
    if (!QFile::remove(journalPath))
        return refuse(QStringLiteral("the journal cannot be removed."));
    syncDirectory(dir);
    return true;
}

void removeLeftoverTemporaries(const QString& dir)
{
    removeLeftoversIn(dir, 3);
}

bool recoverInterruptedSave(const QString& dir, QString* error)
{
    QString reason;
    const bool finished = finishInterruptedSave(dir, &reason);
    if (error)
        *error = reason;
    // The temporary files of an unfinished save are what finishes it later.
    if (finished)
        removeLeftoverTemporaries(dir);
    return finished;
}

} // namespace rd
