#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace rd {

// How the program waits for a child process. The windows wait in an event
// loop so they keep painting; the command line simply blocks.
class ProcessWait {
public:
    virtual ~ProcessWait() = default;
    // True when the process ended within the time.
    virtual bool waitForEnd(QProcess& process, int timeoutMs) = 0;
};

class BlockingWait : public ProcessWait {
public:
    bool waitForEnd(QProcess& process, int timeoutMs) override;
};

// Runs a local event loop until the process ends or the time is up. The
// hooks let a window disable itself for the duration.
class EventLoopWait : public ProcessWait {
public:
    std::function<void()> beforeWait;
    std::function<void()> afterWait;
    bool waitForEnd(QProcess& process, int timeoutMs) override;
};

struct ProcessOutcome {
    enum class Status { Finished, FailedToStart, Crashed, TimedOut };
    Status status = Status::FailedToStart;
    int exitCode = -1;
    QString errorText;
    bool finished() const { return status == Status::Finished; }
};

// Starts `program` with its arguments (never through a shell) in
// `workingDir` and waits at most `timeoutMs`. A process still running then is
// ended, so that nothing keeps writing files the caller goes on to read.
ProcessOutcome runProcess(const QString& program, const QStringList& arguments, const QString& workingDir,
                          int timeoutMs, ProcessWait& wait);

} // namespace rd
