/*
 * Writes and reads a competition's history log, with one tab-separated line per change.
 * historyLine stamps an entry with the current local time and historyAuthor, and cleans every text
 * so it cannot break the layout. appendHistory builds all lines first, then opens the log to
 * append without following a link or blocking on a FIFO, checks that it is a regular file, writes
 * it and fsyncs it. readHistory loads the whole file under a size cap and keeps the lines whose
 * route and crew fields match. It relies on the field order and the crew format that historyLine
 * and crewField produce.
 */
#include "data/history_log.h"

#include "common/atomic_file.h"
#include "data/routes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rd {

namespace {

// The byte limit handed to readRegularFile when the log is read, 256 MiB.
constexpr qint64 kLargestLog = 256 * 1024 * 1024;

// One field of a line: no tab, line break or other control character.
QString plain(const QString& text)
{
    QString out = text;
    // Characters are replaced, not removed. Other_Control covers tab, CR and LF, so no text can
    // add a field or a line to the log.
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char(' ');
    return out;
}

QString crewField(const HistoryEntry& entry)
{
    // A crew of 0 or below is written as "-". Otherwise the field is the number, or the number, a
    // space and the name: crew 12 with no name gives "12". readHistory's crew filter depends on
    // this form.
    if (entry.crew <= 0)
        return QStringLiteral("-");
    return entry.crewName.isEmpty() ? QString::number(entry.crew)
                                    : QStringLiteral("%1 %2").arg(entry.crew).arg(entry.crewName);
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

QString historyAuthor()
{
    // The user is taken from USER, then from the password database, then from the bare uid number,
    // so the part before '@' is never empty.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) {
        if (const passwd* entry = ::getpwuid(::getuid()))
            user = QString::fromLocal8Bit(entry->pw_name);
    }
    if (user.isEmpty())
        user = QString::number(::getuid());
    return plain(user) + QLatin1Char('@') + plain(QSysInfo::machineHostName());
}

QString historyLine(const HistoryEntry& entry)
{
    // Local time with its offset, so lines of two time zones still sort.
    const QDateTime now = QDateTime::currentDateTime();
    // The order of the fields is relied on by readHistory: the route is field 2 and the crew is
    // field 3. Converting to the current offset makes ISODate print an explicit offset such as
    // +01:00.
    const QStringList fields{now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate),
                             historyAuthor(),
                             isRoute(entry.route) ? routeWord(entry.route) : QStringLiteral("-"),
                             plain(crewField(entry)),
                             plain(entry.what),
                             plain(entry.change)};
    return fields.join(QLatin1Char('\t'));
}

bool appendHistory(const QString& dir, const std::vector<HistoryEntry>& entries, QString* error)
{
    // Nothing to log gives success without opening anything, so no empty log file is created.
    if (entries.empty())
        return true;
    QByteArray text;
    for (const HistoryEntry& entry : entries)
        text += historyLine(entry).toUtf8() + '\n';
    const QString path = QDir(dir).filePath(kHistoryLogName);
    const QString shown = QDir::toNativeSeparators(path);
    // Never through a link, and a FIFO must not hold the program up.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) {
        // A reason from unwritableReason is preferred. The errno text is used only when it gives
        // none.
        const QString reason = unwritableReason(path);
        *error = !reason.isEmpty()
                     ? reason
                     : QStringLiteral("The history log %1 cannot be written: %2.").arg(shown, systemError(errno));
        return false;
    }
    struct stat info;
    // O_NONBLOCK lets a FIFO open without waiting, so the file's type is checked here, on the open
    // descriptor.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *error = unwritableReason(path);
        if (error->isEmpty())
            *error = QStringLiteral("The history log %1 is not a regular file; it was not written.").arg(shown);
        return false;
    }
    // One write of whole lines: appends of two programs never interleave within a line.
    const char* data = text.constData();
    qint64 left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(left));
        // An interrupted write is retried with the same data.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that returns 0 sets no errno, so it is reported as ENOSPC.
            const int code = written < 0 ? errno : ENOSPC;
            ::close(fd);
            *error = QStringLiteral("The history log %1 cannot be written: %2.").arg(shown, systemError(code));
            return false;
        }
        // After a partial write, the rest of the buffer is sent by the next call of the loop.
        data += written;
        left -= written;
    }
    const bool synced = ::fsync(fd) == 0;
    // errno is saved before close can overwrite it. If fsync failed, its error is reported even
    // when close failed as well.
    const int syncError = errno;
    if (::close(fd) != 0 || !synced) {
        *error = QStringLiteral("The history log %1 cannot be written: %2.")
                     .arg(shown, systemError(synced ? errno : syncError));
        return false;
    }
    return true;
}

bool readHistory(const QString& dir, int route, int crew, QStringList* lines, QString* error)
{
    lines->clear();
    const QString path = QDir(dir).filePath(kHistoryLogName);
    struct stat info;
    // Any lstat failure, such as no log yet, counts as an empty history and gives success. lstat
    // does not follow a link, so a link in the log's place still reaches readRegularFile.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return true;
    QByteArray bytes;
    if (!readRegularFile(path, &bytes, error, kLargestLog))
        return false;
    // A route outside 1..4, such as 0, leaves routeText empty and turns the route filter off.
    const QString routeText = isRoute(route) ? routeWord(route) : QString();
    const QString crewText = QString::number(crew);
    for (const QByteArray& raw : bytes.split('\n')) {
        if (raw.isEmpty())
            continue;
        const QString line = QString::fromUtf8(raw);
        const QStringList fields = line.split(QLatin1Char('\t'));
        // fields.value gives an empty text for a missing field, so a short line is dropped by any
        // active filter.
        if (!routeText.isEmpty() && fields.value(2) != routeText)
            continue;
        if (crew > 0) {
            const QString crewPart = fields.value(3);
            // Accepts "12" or "12 name". The required space keeps a filter for crew 1 from
            // matching crew 12.
            if (crewPart != crewText && !crewPart.startsWith(crewText + QLatin1Char(' ')))
                continue;
        }
        lines->append(line);
    }
    return true;
}

} // namespace rd
