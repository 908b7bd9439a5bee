/*
 * Writes files whole or not at all and reads only regular files, through POSIX calls. A write
 * refuses a target that exists and is no regular file, fills an exclusively created temporary
 * beside it, checks every write and the close, then renames the temporary over the target and
 * syncs the directory. Any failure unlinks the temporary. The batch writer fills all its
 * temporaries before its first rename and skips the per-file fsync.
 */
#include "common/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace rd {

namespace {

// Shared by both temporary creators and matched by isLeftoverTemporary, so leftovers of either
// kind are found.
const QString kTemporaryMark = QStringLiteral(".rdtmp-");

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Writes all of `data` to `fd`, retrying short writes.
bool writeAll(int fd, const char* data, qint64 size, int* error)
{
    // A write interrupted by a signal is retried, and one that accepts zero bytes counts as
    // ENOSPC, so the loop cannot spin. Example: 10 bytes taken as 6 and then 4 leave size 4, then
    // 0.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        if (written == 0) {
            *error = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

QString fileKindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode))
        return QStringLiteral("a directory");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

// lstat looks at the path itself, not at a link's target. When lstat fails the result is empty, so
// a missing file can still be created.
QString unwritableReason(const QString& path)
{
    struct stat info;
    if (::lstat(encoded(path).constData(), &info) != 0)
        return {};
    if (S_ISREG(info.st_mode))
        return {};
    return QStringLiteral("The file %1 is %2; it was not written.").arg(shown(path), fileKindOf(info.st_mode));
}

QString unreadableReason(const QString& path)
{
    struct stat info;
    if (::lstat(encoded(path).constData(), &info) != 0)
        return QStringLiteral("The file %1 does not exist.").arg(shown(path));
    if (S_ISREG(info.st_mode))
        return {};
    return QStringLiteral("The file %1 is %2; it was not read.").arg(shown(path), fileKindOf(info.st_mode));
}

QString createTemporaryBeside(const QString& path, QString* error)
{
    // Up to 100 random names of six characters drawn from 36 letters and digits are tried. EEXIST
    // moves on to the next name and any other error stops. O_EXCL fails rather than reuse an
    // existing file or follow a link at that name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[QRandomGenerator::global()->bounded(36)]);
        const QString candidate = path + kTemporaryMark + suffix;
        // The kernel applies the user's umask to the mode.
        const int fd = ::open(encoded(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        if (errno != EEXIST) {
            *error = QStringLiteral("The file %1 cannot be saved: %2.").arg(shown(path), systemError(errno));
            return {};
        }
    }
    *error = QStringLiteral("The file %1 cannot be saved: no temporary name is free.").arg(shown(path));
    return {};
}

QString createTemporaryDirectoryBeside(const QString& path, QString* error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[QRandomGenerator::global()->bounded(36)]);
        const QString candidate = path + kTemporaryMark + suffix;
        // mkdir gives EEXIST for any taken name, and the umask still reduces the 0700 mode.
        if (::mkdir(encoded(candidate).constData(), 0700) == 0)
            return candidate;
        if (errno != EEXIST) {
            *error = QStringLiteral("The folder %1 cannot be created: %2.").arg(shown(candidate), systemError(errno));
            return {};
        }
    }
    *error = QStringLiteral("The folder %1 cannot be created: no temporary name is free.").arg(shown(path));
    return {};
}

// The pattern is anchored at the end and takes 6 to 16 letters or digits of either case. This
// program's six lower-case characters match, but "a.rdtmp-abc" does not.
bool isLeftoverTemporary(const QString& fileName)
{
    // Also "name.rdtmp-XXXXXX" of QTemporaryFile and QTemporaryDir (mixed case).
    static const QRegularExpression pattern(QStringLiteral("\\.rdtmp-[A-Za-z0-9]{6,16}$"));
    return pattern.match(fileName).hasMatch();
}

bool syncFileToDisk(const QString& path)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool syncDirectory(const QString& dir)
{
    const int fd = ::open(encoded(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::fsync(fd); // not every file system syncs directories; the rename itself stands
    ::close(fd);
    return true;
}

bool renameOver(const QString& from, const QString& to, QString* error)
{
    // rename replaces `to` in one step, so a reader sees either the old file or the new one, never
    // a mix.
    if (std::rename(encoded(from).constData(), encoded(to).constData()) != 0) {
        *error = QStringLiteral("The file %1 cannot be replaced: %2.").arg(shown(to), systemError(errno));
        return false;
    }
    return true;
}

namespace {

// The contents in a new temporary file beside `path`, flushed to disk when
// `flush`; its name, or empty after a failure (in *error, naming `path`).
QString writtenTemporary(const QString& path, const QByteArray& contents, bool flush, QString* error)
{
    QString reason = unwritableReason(path);
    if (!reason.isEmpty()) {
        *error = reason;
        return {};
    }
    const QString directory = QFileInfo(path).absolutePath();
    if (!QFileInfo(directory).isDir()) {
        *error = QStringLiteral("The file %1 cannot be saved: the directory %2 does not exist.")
                     .arg(shown(path), shown(directory));
        return {};
    }
    const QString temporary = createTemporaryBeside(path, error);
    if (temporary.isEmpty())
        return {};
    // Every failure after the temporary is created goes through here, so the temporary never stays
    // on disk. It returns an empty name.
    auto fail = [&](int code) {
        ::unlink(encoded(temporary).constData());
        *error = QStringLiteral("The file %1 cannot be saved: %2.").arg(shown(path), systemError(code));
        return QString();
    };
    // The file is reopened without O_CREAT, so if the name vanished since creation the open fails
    // rather than making a new file.
    const int fd = ::open(encoded(temporary).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    int code = 0;
    if (!writeAll(fd, contents.constData(), contents.size(), &code) || (flush && ::fsync(fd) != 0)) {
        // code stays 0 when the writes succeeded and only fsync failed. errno then holds the fsync
        // error.
        if (code == 0)
            code = errno;
        ::close(fd);
        return fail(code);
    }
    // A failed close can report a delayed write error, so it fails the save.
    if (::close(fd) != 0)
        return fail(errno);
    return temporary;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error)
{
    const QString temporary = writtenTemporary(path, contents, true, error);
    if (temporary.isEmpty())
        return false;
    if (!renameOver(temporary, path, error)) {
        ::unlink(encoded(temporary).constData());
        return false;
    }
    // Makes the rename durable; the sync's result does not change the return value.
    syncDirectory(QFileInfo(path).absolutePath());
    return true;
}

bool writeFilesAtomically(const std::vector<std::pair<QString, QByteArray>>& files, QString* error)
{
    std::vector<QString> temporaries;
    // Starts from index `first` because names before it were already renamed over their targets
    // and no longer exist.
    const auto discardFrom = [&](std::size_t first) {
        for (std::size_t k = first; k < temporaries.size(); ++k)
            ::unlink(encoded(temporaries[k]).constData());
    };
    // All temporaries are written before any rename, so a failure here leaves every target
    // unchanged.
    for (const auto& [path, contents] : files) {
        const QString temporary = writtenTemporary(path, contents, false, error);
        if (temporary.isEmpty()) {
            discardFrom(0);
            return false;
        }
        temporaries.push_back(temporary);
    }
    std::set<QString> directories;
    for (std::size_t k = 0; k < files.size(); ++k) {
        // A failure at index k keeps the files before k new and unlinks temporaries k onward. With
        // three files where the second rename fails, file 0 is new and files 1 and 2 stay old.
        if (!renameOver(temporaries[k], files[k].first, error)) {
            discardFrom(k);
            return false;
        }
        directories.insert(QFileInfo(files[k].first).absolutePath());
    }
    for (const QString& directory : directories)
        syncDirectory(directory);
    return true;
}

bool readRegularFile(const QString& path, QByteArray* contents, QString* error, qint64 maximumBytes)
{
    // The check runs before open, so a FIFO or device is never opened and a link is never
    // followed.
    const QString reason = unreadableReason(path);
    if (!reason.isEmpty()) {
        *error = reason;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("The file %1 cannot be read: %2.").arg(shown(path), file.errorString());
        return false;
    }
    if (file.size() > maximumBytes) {
        *error =
            QStringLiteral("The file %1 is too large (%2 bytes); it was not read.").arg(shown(path)).arg(file.size());
        return false;
    }
    *contents = file.readAll();
    // readAll has no failure result of its own, so the file's error state is checked afterwards.
    if (file.error() != QFile::NoError) {
        *error = QStringLiteral("The file %1 cannot be read: %2.").arg(shown(path), file.errorString());
        return false;
    }
    return true;
}

} // namespace rd
