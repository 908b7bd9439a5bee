/*
 * Implements AtomicOutput with POSIX calls. open() creates a hidden temporary file beside the
 * final path with mkostemp and gives it the final file's mode. write() collects bytes in a buffer
 * that is written out every 64 KiB, and commit() flushes, fsyncs, closes, checks the final name
 * again and renames. Each failure goes through fail(), which records an errno message and removes
 * the temporary file; the destructor also removes the file of an output that was never committed.
 */
#include "atomic_output.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gpx2gac {

namespace {
// write() flushes once the buffer holds 65536 bytes or more.
constexpr std::size_t kBufferSize = 1 << 16;

// What stands at the final name, if it is anything but a regular file.
QString refusalFor(const QByteArray& name)
{
    struct stat st;
    // A missing name or a regular file is not refused; lstat does not follow links, so a link is
    // refused even when it points to a regular file.
    if (::lstat(name.constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("is a symbolic link; it is not written through");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("is a directory");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("is a FIFO");
    return QStringLiteral("is not a regular file");
}

// The mode an old file had, else what the user's umask gives a new one.
mode_t modeFor(const QByteArray& name)
{
    struct stat st;
    if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    // umask can only be read by setting it, so it is set to 0 and restored at once; with umask 022
    // a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
} // namespace

AtomicOutput::AtomicOutput(const QString& finalPath) : finalPath_(finalPath), finalName_(QFile::encodeName(finalPath))
{
}

AtomicOutput::~AtomicOutput()
{
    removeTemporary();
}

bool AtomicOutput::open()
{
    const QString refusal = refusalFor(finalName_);
    if (!refusal.isEmpty()) {
        error_ = finalPath_ + u' ' + refusal;
        return false;
    }
    // Hidden, and not named *.gac, so a file left by a killed run is not
    // offered to the evaluator.
    temporaryName_ = QFile::encodeName(QFileInfo(finalPath_).absolutePath()) + "/.gpx2gac-XXXXXX";
    // mkostemp replaces the XXXXXX in temporaryName_ in place, so the buffer then holds the real
    // name used later by rename and unlink.
    fd_ = ::mkostemp(temporaryName_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int e = errno;
        // The name is cleared before fail(), so removeTemporary does not unlink the unfilled
        // pattern.
        temporaryName_.clear();
        return fail(QStringLiteral("cannot create a file beside %1"), e);
    }
    // mkostemp creates the file with mode 0600; without this step the renamed file would keep that
    // mode instead of the old file's or the umask's.
    if (::fchmod(fd_, modeFor(finalName_)) != 0)
        return fail(QStringLiteral("cannot set the mode of a file beside %1"), errno);
    buffer_.reserve(kBufferSize);
    return true;
}

bool AtomicOutput::write(std::string_view bytes)
{
    if (fd_ < 0)
        return false;
    buffer_.append(bytes);
    // The flush runs only once the buffer has reached kBufferSize; a failed flush returns false
    // with the temporary file already removed.
    return buffer_.size() < kBufferSize || flushBuffer();
}

bool AtomicOutput::flushBuffer()
{
    const char* at = buffer_.data();
    std::size_t left = buffer_.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, at, left);
        // An interrupted write is retried, and a partial write advances at and left so that the
        // rest follows.
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is treated as EIO, so the loop cannot spin forever.
        if (n <= 0)
            return fail(QStringLiteral("cannot write %1"), n < 0 ? errno : EIO);
        at += n;
        left -= std::size_t(n);
    }
    buffer_.clear();
    return true;
}

bool AtomicOutput::discardAll()
{
    if (fd_ < 0)
        return false;
    buffer_.clear();
    // Buffered bytes are dropped first, and truncating plus seeking back makes the next flush
    // start at offset 0.
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0)
        return fail(QStringLiteral("cannot write %1"), errno);
    return true;
}

bool AtomicOutput::commit()
{
    if (fd_ < 0 || !flushBuffer())
        return false;
    if (::fsync(fd_) != 0)
        return fail(QStringLiteral("cannot write %1"), errno);
    const int fd = fd_;
    // fd_ is cleared before close, so a failing close is not followed by a second close in
    // removeTemporary.
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(QStringLiteral("cannot write %1"), errno);
    // Checked again: something may have been put there while we wrote.
    const QString refusal = refusalFor(finalName_);
    if (!refusal.isEmpty()) {
        removeTemporary();
        error_ = finalPath_ + u' ' + refusal;
        return false;
    }
    if (::rename(temporaryName_.constData(), finalName_.constData()) != 0)
        return fail(QStringLiteral("cannot replace %1"), errno);
    // After the rename the temporary name no longer exists; clearing it stops removeTemporary from
    // unlinking that name later.
    temporaryName_.clear();
    // The new name itself must survive a power cut too.
    const int dir =
        ::open(QFile::encodeName(QFileInfo(finalPath_).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure to open or sync the directory is not reported, because the file is already in
    // place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool AtomicOutput::fail(const QString& what, int errorNumber)
{
    error_ = what.arg(finalPath_) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errorNumber));
    removeTemporary();
    return false;
}

void AtomicOutput::removeTemporary()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporaryName_.isEmpty()) {
        ::unlink(temporaryName_.constData());
        temporaryName_.clear();
    }
}

} // namespace gpx2gac
