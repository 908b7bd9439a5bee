/*
 * Takes advisory flock locks on lock files of the competition directory and records who holds
 * them. take() opens the file without following links or blocking, refuses anything but a regular
 * file, then change() retries a non-blocking flock until the wait runs out. The writer puts its
 * program, user, host, process and start time into its file as key=value lines and empties them on
 * release; other processes read them back through recordedHolder to word refusals and warnings.
 */
#include "data/competition_locks.h"

#include "common/atomic_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace rd {

namespace {

QString& holderProgram()
{
    // A function-local static, set only through setLockHolderProgram and read into every record.
    static QString program = QStringLiteral("rallydesk");
    return program;
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString userName()
{
    // The password database first, then USER, then "unknown".
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER", QStringLiteral("unknown"));
}

QString brokenLockFile(const QString& path, const QString& what)
{
    return QStringLiteral("The lock file %1 %2, so the competition cannot be locked and was not opened. "
                          "Remove it or give it back its rights, then try again.")
        .arg(shown(path), what);
}

} // namespace

QByteArray LockHolder::toBytes() const
{
    QByteArray bytes;
    bytes += "program=" + program.toUtf8() + '\n';
    bytes += "user=" + user.toUtf8() + '\n';
    bytes += "host=" + host.toUtf8() + '\n';
    bytes += "pid=" + QByteArray::number(pid) + '\n';
    bytes += "since=" + since.toString(Qt::ISODate).toUtf8() + '\n';
    return bytes;
}

std::optional<LockHolder> LockHolder::fromBytes(const QByteArray& bytes)
{
    LockHolder holder;
    for (const QByteArray& line : bytes.split('\n')) {
        // Lines without '=' and unknown keys are skipped; a repeated key keeps its last value.
        const int equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        // Shown to the user: control characters never reach a terminal.
        QString value = QString::fromUtf8(line.mid(equals + 1));
        for (QChar& c : value)
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char('?');
        if (key == "program")
            holder.program = value;
        else if (key == "user")
            holder.user = value;
        else if (key == "host")
            holder.host = value;
        else if (key == "pid")
            holder.pid = value.toLongLong();
        else if (key == "since")
            holder.since = QDateTime::fromString(value, Qt::ISODate);
    }
    // A record naming neither program nor host, such as an empty or half-written file, counts as
    // none.
    if (holder.program.isEmpty() && holder.host.isEmpty())
        return std::nullopt;
    return holder;
}

QString LockHolder::describe() const
{
    // A missing program reads "a program" and an invalid time "?"; the time is shown in local
    // time.
    return QStringLiteral("%1 (user %2, host %3, process %4, since %5)")
        .arg(program.isEmpty() ? QStringLiteral("a program") : program, user, host)
        .arg(pid)
        .arg(since.isValid() ? since.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                             : QStringLiteral("?"));
}

void setLockHolderProgram(const QString& program)
{
    holderProgram() = program;
}

QString lockHolderProgram()
{
    return holderProgram();
}

QString thisHostName()
{
    return QSysInfo::machineHostName();
}

LockHolder thisProcess()
{
    return {holderProgram(), userName(), thisHostName(), qint64(::getpid()), QDateTime::currentDateTime()};
}

DirectoryLock::~DirectoryLock()
{
    release();
}

// The moved-from lock gets -1, so only this one closes the descriptor.
DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_clearOnRelease(other.m_clearOnRelease), m_path(std::move(other.m_path))
{
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_clearOnRelease = other.m_clearOnRelease;
        m_path = std::move(other.m_path);
    }
    return *this;
}

LockStatus DirectoryLock::take(const QString& path, Mode mode, int waitMs, QString* error)
{
    // A lock this object already held is dropped before the new one is taken.
    release();
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // lstat looks at the path itself, so a link or a directory is Broken rather than followed.
    const bool exists = ::lstat(name.constData(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) {
        *error = brokenLockFile(path, QStringLiteral("is ") + fileKindOf(info.st_mode));
        return LockStatus::Broken;
    }
    // Never through a link, never blocking on a special file.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | flags, 0666);
    // Another user's lock file: a lock needs no write access.
    if (fd < 0 && exists && errno == EACCES)
        fd = ::open(name.constData(), O_RDONLY | flags);
    if (fd < 0) {
        const int code = errno;
        // EROFS, or EACCES where the file did not exist and could not be created, means the
        // directory is not writable: ReadOnly, not Broken.
        if (code == EROFS || (!exists && code == EACCES)) {
            *error = QStringLiteral("The competition directory %1 cannot be written (a read-only medium or no "
                                    "permission).")
                         .arg(shown(QFileInfo(path).absolutePath()));
            return LockStatus::ReadOnly;
        }
        *error = brokenLockFile(
            path, QStringLiteral("cannot be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(code))));
        return LockStatus::Broken;
    }
    // Checks the opened descriptor as well, since the path can change between lstat and open.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *error = brokenLockFile(path, QStringLiteral("is not a regular file"));
        return LockStatus::Broken;
    }
    m_fd = fd;
    m_path = path;
    // Nothing to clear until writeHolder has written a record through this lock.
    m_clearOnRelease = false;
    const LockStatus status = change(mode, waitMs, error);
    // On failure the descriptor is closed, so held() reports false.
    if (status != LockStatus::Taken) {
        ::close(m_fd);
        m_fd = -1;
    }
    return status;
}

LockStatus DirectoryLock::change(Mode mode, int waitMs, QString* error)
{
    // LOCK_NB keeps each attempt from blocking; the loop does the waiting and keeps the time.
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::flock(m_fd, operation) == 0)
            return LockStatus::Taken;
        const int code = errno;
        if (code == EINTR)
            continue;
        // Any error but EWOULDBLOCK is Broken at once, without waiting.
        if (code != EWOULDBLOCK) {
            *error = brokenLockFile(m_path, QStringLiteral("cannot be locked on this file system (%1)")
                                                .arg(QString::fromLocal8Bit(std::strerror(code))));
            return LockStatus::Broken;
        }
        // With waitMs 0 the first refusal returns Held.
        if (waited.elapsed() >= waitMs) {
            *error = QStringLiteral("The competition in %1 is locked by another program.")
                         .arg(shown(QFileInfo(m_path).absolutePath()));
            return LockStatus::Held;
        }
        // Sleeps 10 ms, or 1 ms near the end: with waitMs 30000 and 29995 ms gone, 5 ms remain and
        // it sleeps 1 ms.
        QThread::msleep(waitMs - waited.elapsed() < 10 ? 1 : 10);
    }
}

void DirectoryLock::release()
{
    if (m_fd < 0)
        return;
    // Only a record this lock wrote is emptied, so a lock that wrote no record never empties the
    // file.
    if (m_clearOnRelease && ::ftruncate(m_fd, 0) != 0) {
        // The record then names a holder that has gone: harmless, the lock is what counts.
    }
    ::close(m_fd);
    m_fd = -1;
    m_clearOnRelease = false;
}

void DirectoryLock::writeHolder(const LockHolder& holder)
{
    if (m_fd < 0)
        return;
    const QByteArray bytes = holder.toBytes();
    // Truncating before writing at offset 0 leaves no tail of a longer old record; the clear is
    // armed only when the whole record was written.
    if (::ftruncate(m_fd, 0) == 0 && ::pwrite(m_fd, bytes.constData(), std::size_t(bytes.size()), 0) == bytes.size())
        m_clearOnRelease = true;
}

std::optional<LockHolder> DirectoryLock::readHolder() const
{
    if (m_fd < 0)
        return std::nullopt;
    // Reads up to 4096 bytes from the start; pread leaves the file offset alone.
    char buffer[4096];
    const ssize_t read = ::pread(m_fd, buffer, sizeof buffer, 0);
    return read > 0 ? LockHolder::fromBytes(QByteArray(buffer, int(read))) : std::nullopt;
}

std::optional<LockHolder> recordedHolder(const QString& lockPath)
{
    // The holder writes its record right after taking the lock: give it a moment.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Read-only and never through a link; a missing or unopenable file ends the search at
        // once.
        const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t read = ::pread(fd, buffer, sizeof buffer, 0);
        ::close(fd);
        // An empty or unparsable record is read again, up to 20 times 10 ms apart, about 200 ms in
        // all.
        if (read > 0)
            if (auto holder = LockHolder::fromBytes(QByteArray(buffer, int(read))))
                return holder;
        QThread::msleep(10);
    }
    return std::nullopt;
}

QString writerRefusal(const QString& dir, const std::optional<LockHolder>& holder)
{
    QString text = QStringLiteral("The competition in %1 is open for writing in %2.")
                       .arg(shown(dir), holder ? holder->describe() : QStringLiteral("another program"));
    // Only a recorded host that differs from this one adds the network-share sentence.
    if (holder && !holder->host.isEmpty() && holder->host != thisHostName())
        text += QStringLiteral(" It is held from another computer: locks may not protect a competition on a "
                               "network share, so make sure only one person saves into it.");
    return text + QStringLiteral(" Only one program may save a competition at a time.");
}

QString foreignHolderWarning(const LockHolder& holder)
{
    return QStringLiteral("The lock of this competition still names %1 on another computer. If that program still "
                          "runs, the lock does not protect this folder (a network share may not pass locks on): "
                          "close it before anybody saves.")
        .arg(holder.describe());
}

} // namespace rd
