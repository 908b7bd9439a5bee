/*
 * Writes an output file without touching the old one until the end. open() checks the target and
 * creates a randomly named temporary file beside it. line() and text() buffer bytes that are
 * written out in 64 KiB batches. finish() writes the rest, syncs and closes, and commit() checks
 * the target again, renames the temporary over it and syncs the directory. The calls must come in
 * that order. Each failure stores a message naming the file, closes the descriptor and deletes the
 * temporary, so the target keeps its old content.
 */
#include "output_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gateeval {

namespace {
// 65536 bytes. A single 70000-byte line is therefore written out as soon as it is added.
constexpr size_t kFlushAt = 1 << 16;

QString describe(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode))
        return QStringLiteral("a directory");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("not a plain file");
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and "b.txt" gives ".".
QByteArray directoryOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The rename itself is only durable once the directory is on the disk too;
// a file system that cannot say so still has the file in place.
void syncDirectory(const QByteArray& directory)
{
    // O_DIRECTORY makes the open fail on anything but a directory. A failure is ignored because
    // the rename has already happened.
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

OutputFile::OutputFile(const QString& path, FileSystemCalls& calls)
    : path_(path), calls_(calls), target_(QFile::encodeName(path))
{
}

OutputFile::~OutputFile()
{
    discard();
}

// Every failure path passes through here, so the stored reason and the cleanup always go together.
bool OutputFile::fail(const QString& reason)
{
    error_ = reason;
    discard();
    return false;
}

bool OutputFile::failWithErrno(int error)
{
    return fail(
        QStringLiteral("Cannot write the file %1: %2.").arg(path_, QString::fromLocal8Bit(std::strerror(error))));
}

// Resets fd_ and temporary_, so a second call, such as the one from the destructor after a
// failure, does nothing.
void OutputFile::discard()
{
    if (fd_ >= 0) {
        calls_.close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
        temporary_.clear();
    }
}

// lstat looks at a symbolic link itself rather than its target, so a link is refused instead of
// followed. A missing target is accepted because the rename will create it.
bool OutputFile::targetIsPlain()
{
    struct stat st {};
    if (::lstat(target_.constData(), &st) != 0) {
        if (errno == ENOENT)
            return true;
        return failWithErrno(errno);
    }
    if (!S_ISREG(st.st_mode))
        return fail(QStringLiteral("The file %1 is %2, not a regular file; it is not written.")
                        .arg(path_, describe(st.st_mode)));
    // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    mode_ = st.st_mode & 07777;
    keepMode_ = true;
    return true;
}

bool OutputFile::open()
{
    if (path_.isEmpty())
        return fail(QStringLiteral("No output file was named."));
    if (!targetIsPlain())
        return false;
    const QByteArray dir = directoryOf(target_);
    // Without a slash, lastIndexOf gives -1, so the name is the whole path.
    const QByteArray name = target_.mid(target_.lastIndexOf('/') + 1);
    // Up to 100 random names are tried. Only EEXIST leads to another try; any other error stops at
    // once.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        // Named as the competition program names its temporary files, so
        // that one left by a killed run is cleared when it next opens the
        // competition.
        QByteArray suffix;
        for (int i = 0; i < 6; ++i)
            suffix += "abcdefghijklmnopqrstuvwxyz0123456789"[QRandomGenerator::global()->bounded(36)];
        temporary_ = dir + "/" + name + ".rdtmp-" + suffix;
        fd_ = calls_.openNew(temporary_.constData(), 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        // Saved before the following calls can change errno.
        const int error = errno;
        temporary_.clear();
        return fail(
            QStringLiteral("Cannot create the file %1: %2.").arg(path_, QString::fromLocal8Bit(std::strerror(error))));
    }
    // A file written anew keeps the permissions the old one had.
    if (keepMode_)
        ::fchmod(fd_, mode_);
    return true;
}

void OutputFile::line(std::string_view text)
{
    buffer_.append(text);
    // Every line gets CR LF, as Windows text expects.
    buffer_.append("\r\n");
    if (buffer_.size() >= kFlushAt)
        flush();
}

void OutputFile::text(std::string_view lines)
{
    buffer_.append(lines);
    if (buffer_.size() >= kFlushAt)
        flush();
}

void OutputFile::flush()
{
    size_t done = 0;
    // Partial writes continue from where they stopped: a 100-byte buffer written 60 bytes at a
    // time needs a second call for the last 40. Once failed_ is set, every later flush writes
    // nothing.
    while (fd_ >= 0 && !failed_ && done < buffer_.size()) {
        const ssize_t n = calls_.write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            // A write that reports zero bytes is recorded as ENOSPC, so the message still gives a
            // reason.
            writeError_ = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Cleared even after a failure. The stored error is reported later by finish().
    buffer_.clear();
}

bool OutputFile::finish()
{
    if (fd_ < 0)
        return error_.isEmpty() ? fail(QStringLiteral("The file %1 was not opened.").arg(path_)) : false;
    flush();
    if (failed_)
        return failWithErrno(writeError_);
    if (calls_.fsync(fd_) != 0)
        return failWithErrno(errno);
    // fd_ is reset before close, so a close that fails is not closed a second time by discard().
    const int fd = fd_;
    fd_ = -1;
    if (calls_.close(fd) != 0)
        return failWithErrno(errno);
    return true;
}

bool OutputFile::commit()
{
    // Requires a successful finish(): a temporary must exist and its descriptor must already be
    // closed.
    if (temporary_.isEmpty() || fd_ >= 0)
        return error_.isEmpty() ? fail(QStringLiteral("The file %1 was not finished.").arg(path_)) : false;
    // Looked at again: the path may have been replaced while the run went on.
    if (!targetIsPlain())
        return false;
    if (calls_.rename(temporary_.constData(), target_.constData()) != 0)
        return failWithErrno(errno);
    // Cleared right after the rename, so discard() can no longer unlink the file that now stands
    // at the target path.
    temporary_.clear();
    syncDirectory(directoryOf(target_));
    return true;
}

std::string toWindows1250(const QString& text)
{
    // The returned bytes are the encoder's output, ready to be written as given.
    QStringEncoder encoder("windows-1250", QStringConverter::Flag::Default);
    const QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}

} // namespace gateeval
