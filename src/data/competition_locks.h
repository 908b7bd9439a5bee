#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace rd {

// Two advisory locks on files of the competition directory (flock: the
// system drops them when the process ends, so a crash leaves no stale lock).
// The writer lock is held for a whole session by the one process that may
// save; the save lock exclusively while a save or a recovery runs, shared
// while a reader loads.
inline const QString kWriterLockName = QStringLiteral("7Writer.lock");
inline const QString kSaveLockName = QStringLiteral("7Save.lock");

// Who holds the writer lock, as written into its file.
struct LockHolder {
    QString program; // "rallydesk", "rallydesk-cli penalties"
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime since;

    QByteArray toBytes() const;
    static std::optional<LockHolder> fromBytes(const QByteArray& bytes);
    // "rallydesk-cli penalties (user anna, host office, process 4242, since 2024-05-01 10:22:03)"
    QString describe() const;
};

// This process, as it names itself in the lock file.
LockHolder thisProcess();
// What this process calls itself in lock files and save records
// ("rallydesk" unless set, e.g. "rallydesk-cli penalties").
void setLockHolderProgram(const QString& program);
QString lockHolderProgram();
QString thisHostName();

enum class LockStatus {
    Taken,
    Held,     // another process holds it (until the wait ran out)
    ReadOnly, // the directory cannot be written: a read-only medium or no permission
    Broken,   // the lock file is a link, a directory, unreadable ...
};

// One lock on one lock file. Movable, released when it ends.
class DirectoryLock {
public:
    enum class Mode { Shared, Exclusive };

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Takes the lock on `path`, trying again until `waitMs` ran out. On
    // anything but Taken the reason is in *error, naming the file.
    LockStatus take(const QString& path, Mode mode, int waitMs, QString* error);
    // Shared <-> exclusive on the same file (not atomic: the caller looks again).
    LockStatus change(Mode mode, int waitMs, QString* error);
    void release();
    bool held() const { return m_fd >= 0; }

    // The writer lock's record of its holder; cleared on release.
    void writeHolder(const LockHolder& holder);
    std::optional<LockHolder> readHolder() const;

private:
    int m_fd = -1;
    bool m_clearOnRelease = false;
    QString m_path;
};

// The holder recorded in a lock file that this process does not hold.
std::optional<LockHolder> recordedHolder(const QString& lockPath);

// Why a second writer is refused: names the holder, and for a holder on
// another computer says that locks may not hold on a network share.
QString writerRefusal(const QString& dir, const std::optional<LockHolder>& holder);
// Said when the lock was free but its file still names a program on another
// computer: it may run on and the share may not pass locks on.
QString foreignHolderWarning(const LockHolder& holder);

// How long a save or a reader's load may keep the other side waiting.
constexpr int kSaveLockWaitMs = 30000;

} // namespace rd
