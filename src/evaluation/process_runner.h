#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace rd {

// How the program waits for a child process. The windows wait in an event
// loop so they keep painting (and may offer a Cancel); the command line
// simply blocks.
class ProcessWait {
public:
    enum class Result { Ended, TimedOut, Cancelled };
    virtual ~ProcessWait() = default;
    // timeoutMs < 0: no limit (a run in which the user picks files).
    virtual Result waitForEnd(QProcess& process, int timeoutMs) = 0;
};

class BlockingWait : public ProcessWait {
public:
    Result waitForEnd(QProcess& process, int timeoutMs) override;
};

// Runs a local event loop until the process ends, the time is up or
// `cancelRequested` says so. The hooks let a window disable itself and show
// a Cancel for the duration.
class EventLoopWait : public ProcessWait {
public:
    std::function<void()> beforeWait;
    std::function<void()> afterWait;
    std::function<bool()> cancelRequested;
    Result waitForEnd(QProcess& process, int timeoutMs) override;
};

struct ProcessOutcome {
    enum class Status { Finished, FailedToStart, Crashed, TimedOut, Cancelled };
    Status status = Status::FailedToStart;
    int exitCode = -1;
    QString errorText;
    bool finished() const { return status == Status::Finished; }
};

// Starts `program` with its arguments (never through a shell) in
// `workingDir` and waits. A process still running when the time is up or the
// wait was cancelled is ended, so that nothing keeps writing files the
// caller goes on to read. With `standardError` given, what the process
// writes there is kept in it instead of passed on.
ProcessOutcome runProcess(const QString& program, const QStringList& arguments, const QString& workingDir,
                          int timeoutMs, ProcessWait& wait, QByteArray* standardError = nullptr);

} // namespace rd
