#include "evaluation/process_runner.h"

#include <QEventLoop>
#include <QTimer>

namespace rd {

bool BlockingWait::waitForEnd(QProcess& process, int timeoutMs)
{
    return process.waitForFinished(timeoutMs);
}

bool EventLoopWait::waitForEnd(QProcess& process, int timeoutMs)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    if (beforeWait)
        beforeWait();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (afterWait)
        afterWait();
    return process.state() == QProcess::NotRunning;
}

ProcessOutcome runProcess(const QString& program, const QStringList& arguments, const QString& workingDir,
                          int timeoutMs, ProcessWait& wait)
{
    ProcessOutcome outcome;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted()) {
        outcome.errorText = process.errorString();
        return outcome;
    }
    if (!wait.waitForEnd(process, timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        outcome.status = ProcessOutcome::Status::TimedOut;
        return outcome;
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        outcome.status = ProcessOutcome::Status::Crashed;
        outcome.errorText = process.errorString();
        return outcome;
    }
    outcome.status = ProcessOutcome::Status::Finished;
    outcome.exitCode = process.exitCode();
    return outcome;
}

} // namespace rd
