/*
 * Opens input files only when they are regular files, and checks twice: stat on the path before
 * opening, then fstat on the descriptor, so a path swapped between the look and the open is still
 * refused. Each failure returns an empty FilePtr with a message naming the file's role, path and
 * cause. On success the stream goes to FilePtr, whose fclose also closes the descriptor.
 */
#include "input_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gateeval {

namespace {
const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a plain file";
}

InputFile refused(const QString& what, const QString& path, mode_t mode)
{
    return {nullptr,
            QStringLiteral("The %1 %2 is %3, not a regular file; it is not read.").arg(what, path, kindOf(mode))};
}

InputFile failed(const QString& what, const QString& path, int error)
{
    return {nullptr,
            QStringLiteral("Cannot open the %1 %2: %3.").arg(what, path, QString::fromLocal8Bit(std::strerror(error)))};
}
} // namespace

InputFile openInputFile(const QString& path, const QString& what)
{
    // An empty path gets its own message instead of a stat error on the empty name.
    if (path.isEmpty())
        return {nullptr, QStringLiteral("No %1 was named.").arg(what)};
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return failed(what, path, errno);
    if (!S_ISREG(st.st_mode))
        return refused(what, path, st.st_mode);
    // Not blocking even if the file was swapped for a FIFO since the look.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(what, path, errno);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(what, path, st.st_mode);
    }
    // Non-blocking was only needed for the open, so it is cleared to let reads of the stream wait
    // normally. If F_GETFL fails, the flag is left as it is.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        // errno is saved first because close() may overwrite it before the message is built.
        const int error = errno;
        ::close(fd);
        return failed(what, path, error);
    }
    return {FilePtr(file), {}};
}

QString utf16Refusal(const QString& what, const QString& path)
{
    return QStringLiteral("The %1 %2 is UTF-16 text; it must be saved as 8-bit text to be read.").arg(what, path);
}

} // namespace gateeval
