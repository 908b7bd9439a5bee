#include "data/store_transaction.h"

#include "common/atomic_file.h"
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

void removeLeftovers(const QString& dir)
{
    const QDir directory(dir);
    for (const QFileInfo& entry : directory.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (isLeftoverTemporary(entry.fileName()) && !entry.isSymLink())
            QFile::remove(entry.filePath());
    // The evaluator's folder of a killed run.
    for (const QFileInfo& entry : directory.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (isLeftoverTemporary(entry.fileName()) && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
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

    // One file is replaced by one rename, which is whole by itself.
    const bool journal = m_files.size() > 1;
    const QString journalPath = dir.filePath(kSaveJournalName);
    if (journal) {
        QByteArray lines;
        for (std::size_t i = 0; i < m_files.size(); ++i)
            lines += QFile::encodeName(QFileInfo(temporaries[i]).fileName()) + '\t' + QFile::encodeName(m_files[i].name)
                     + '\n';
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
    return true;
}

void recoverInterruptedSave(const QString& dir)
{
    const QDir directory(dir);
    const QString journalPath = directory.filePath(kSaveJournalName);
    QByteArray lines;
    QString error;
    if (QFileInfo(journalPath).isFile() && readRegularFile(journalPath, &lines, &error, 1024 * 1024)) {
        for (const QByteArray& line : lines.split('\n')) {
            const QList<QByteArray> parts = line.split('\t');
            if (parts.size() != 2)
                continue;
            const QString temporary = QFile::decodeName(parts[0]);
            const QString final = QFile::decodeName(parts[1]);
            if (isJournalEntry(temporary, final) && QFileInfo(directory.filePath(temporary)).isFile())
                renameOver(directory.filePath(temporary), directory.filePath(final), &error);
        }
        syncDirectory(dir);
        QFile::remove(journalPath);
    }
    removeLeftovers(dir);
    for (int route = 1; route <= kRouteCount; ++route)
        if (QFileInfo(directory.filePath(routeWord(route))).isDir())
            removeLeftovers(directory.filePath(routeWord(route)));
}

} // namespace rd
