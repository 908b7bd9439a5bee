/*
 * Replaces a set of files so that each target receives either its whole new contents or nothing.
 * reserve checks a target and creates a temporary beside it, fill writes and syncs the contents
 * into that temporary, and commit renames each filled temporary over its target and then syncs
 * every touched directory once. The destructor removes each temporary that was never filled or
 * whose rename failed.
 */
#include "evaluation/file_batch.h"

#include "common/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace rd {

FileBatch::~FileBatch()
{
    for (const Entry& e : m_entries)
        if (!e.temporary.isEmpty())
            QFile::remove(e.temporary);
}

int FileBatch::reserve(const QString& target, QString* error)
{
    const QString reason = unwritableReason(target);
    if (!reason.isEmpty()) {
        *error = reason;
        return -1;
    }
    const QString temporary = createTemporaryBeside(target, error);
    if (temporary.isEmpty())
        return -1;
    m_entries.push_back({target, temporary});
    return int(m_entries.size()) - 1;
}

namespace {

// True only for a regular file, not a symlink, that already holds exactly these bytes; the size is
// compared first, so a file of a different size is never read.
bool holds(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    if (file.size() != contents.size() || !QFileInfo(path).isFile() || QFileInfo(path).isSymLink()
        || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == contents;
}

} // namespace

bool FileBatch::fill(int index, const QByteArray& contents, QString* error)
{
    Entry& e = m_entries.at(std::size_t(index));
    // When the target already holds the contents, the entry stays unfilled, so commit skips it and
    // the destructor deletes its temporary.
    if (holds(e.target, contents))
        return true; // not filled: nothing is replaced
    int code = 0;
    const int fd = ::open(QFile::encodeName(e.temporary).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        code = errno;
    for (qsizetype at = 0; code == 0 && at < contents.size();) {
        const ssize_t n = ::write(fd, contents.constData() + at, std::size_t(contents.size() - at));
        // An interrupted write is retried; a write of zero bytes counts as EIO so that the loop
        // cannot spin.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            code = n < 0 ? errno : EIO;
        else
            at += n;
    }
    // The data is synced before commit renames the temporary, so the target never points at
    // unwritten contents.
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (fd >= 0 && ::close(fd) != 0 && code == 0)
        code = errno;
    if (code != 0) {
        *error = QStringLiteral("The file %1 cannot be saved: %2.")
                     .arg(QDir::toNativeSeparators(e.target), QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    e.filled = true;
    return true;
}

QStringList FileBatch::commit()
{
    QStringList problems;
    QSet<QString> directories;
    for (Entry& e : m_entries) {
        if (!e.filled)
            continue; // the destructor drops its temporary
        QString error;
        // A failed rename is collected while the other entries go on; its temporary is kept and
        // removed by the destructor.
        if (!renameOver(e.temporary, e.target, &error)) {
            problems << error;
            continue;
        }
        e.temporary.clear();
        directories.insert(QFileInfo(e.target).absolutePath());
    }
    for (const QString& dir : directories)
        syncDirectory(dir);
    return problems;
}

} // namespace rd
