/*
 * Runs a child program and waits for it in one of two ways. BlockingWait uses QProcess's own
 * blocking wait. EventLoopWait runs a local event loop with an optional time limit and a cancel
 * check every 100 ms. runProcess starts the child, hands the wait to one of these, and kills the
 * child when the wait ends without the process ending. It then turns what happened into a
 * ProcessOutcome.
 */
#include "evaluation/process_runner.h"

#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace rd {

ProcessWait::Result BlockingWait::waitForEnd(QProcess& process, int timeoutMs)
{
    // waitForFinished also returns false for a process that has already ended, so the state check
    // turns that case into Ended.
    return process.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs) || process.state() == QProcess::NotRunning
               ? Result::Ended
               : Result::TimedOut;
}

ProcessWait::Result EventLoopWait::waitForEnd(QProcess& process, int timeoutMs)
{
    // When the process has already ended, neither hook is called.
    if (process.state() == QProcess::NotRunning)
        return Result::Ended;
    if (beforeWait)
        beforeWait();
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool cancelled = false;
    QTimer poll;
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // cancelRequested is a plain function, so it is polled by the timer. The loop also quits on
    // the time limit, on finished and on errorOccurred.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cancelRequested && cancelRequested()) {
            cancelled = true;
            loop.quit();
        }
    });
    if (timeoutMs >= 0)
        limit.start(timeoutMs);
    poll.start(100);
    loop.exec();
    if (afterWait)
        afterWait();
    // The process state decides the result, not which event quit the loop: a process that ends as
    // a cancel comes in counts as Ended.
    if (process.state() == QProcess::NotRunning)
        return Result::Ended;
    return cancelled ? Result::Cancelled : Result::TimedOut;
}

ProcessOutcome runProcess(const QString& program, const QStringList& arguments, const QString& workingDir,
                          int timeoutMs, ProcessWait& wait, QByteArray* standardError)
{
    ProcessOutcome outcome;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir);
    // A child must not outlive the program that waits for it: killed, the
    // program could no longer judge its output, and the child would go on
    // writing into the competition. The signal follows the forking thread,
    // which waits here until the child ends.
    const pid_t parent = ::getpid();
    // The modifier runs in the child after the fork and before exec. If the parent is already
    // gone, no death signal would ever arrive, so the child exits with 127 instead.
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127); // the program died before the signal was armed
    });
    process.setProcessChannelMode(standardError ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
    // The destructor collects standard error on every return path, including a failed start, a
    // timeout and a cancel. It is declared after process, so it runs while process still exists.
    struct KeepErrors {
        QProcess& process;
        QByteArray* kept;
        ~KeepErrors()
        {
            if (kept)
                *kept = process.readAllStandardError();
        }
    } keepErrors{process, standardError};
    process.start();
    if (!process.waitForStarted()) {
        outcome.errorText = process.errorString();
        return outcome;
    }
    const ProcessWait::Result waited = wait.waitForEnd(process, timeoutMs);
    if (waited != ProcessWait::Result::Ended) {
        process.kill();
        // The child is waited for up to 5 s after the kill so it has stopped before the outcome is
        // returned.
        process.waitForFinished(5000);
        outcome.status = waited == ProcessWait::Result::Cancelled ? ProcessOutcome::Status::Cancelled
                                                                  : ProcessOutcome::Status::TimedOut;
        return outcome;
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        outcome.status = ProcessOutcome::Status::Crashed;
        outcome.errorText = process.errorString();
        return outcome;
    }
    // A normal exit counts as Finished whatever the exit code; callers read exitCode to judge it.
    outcome.status = ProcessOutcome::Status::Finished;
    outcome.exitCode = process.exitCode();
    return outcome;
}

} // namespace rd
