/*
 * Runs real child programs through runProcess, once with a blocking wait and once with an
 * event-loop wait, and checks each outcome status. A second test kills a helper program and checks
 * that the child it started ends too. The tests call /bin/sh, /bin/sleep, kill() and /proc, so
 * they need a POSIX system with procfs.
 */
#include "evaluation/process_runner.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace rd;

TEST(ProcessRunner, OutcomesOfAChild)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QTemporaryDir dir;
    BlockingWait blocking;
    EventLoopWait loop;
    int hooks = 0;
    // Four runs per waiter are expected to add 2 × 3 = 6 hooks. That means three runs call both
    // hooks and the program that fails to start calls neither.
    loop.beforeWait = [&] { ++hooks; };
    loop.afterWait = [&] { ++hooks; };
    for (ProcessWait* wait : {static_cast<ProcessWait*>(&blocking), static_cast<ProcessWait*>(&loop)}) {
        const ProcessOutcome done =
            runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("pwd > here; exit 3")},
                       dir.path(), 10000, *wait);
        EXPECT_EQ(done.status, ProcessOutcome::Status::Finished);
        EXPECT_EQ(done.exitCode, 3);
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("here")))) << "runs in the given directory";

        const ProcessOutcome cut =
            runProcess(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, dir.path(), 200, *wait);
        EXPECT_EQ(cut.status, ProcessOutcome::Status::TimedOut);

        const ProcessOutcome crashed =
            runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -SEGV $$")}, dir.path(),
                       10000, *wait);
        EXPECT_EQ(crashed.status, ProcessOutcome::Status::Crashed);

        const ProcessOutcome missing =
            runProcess(dir.filePath(QStringLiteral("no-such-program")), {}, dir.path(), 1000, *wait);
        EXPECT_EQ(missing.status, ProcessOutcome::Status::FailedToStart);
        EXPECT_EQ(missing.exitCode, -1);
    }
    EXPECT_EQ(hooks, 2 * 3);
}

namespace {

// Gone, or a zombie that nobody reaps in a container.
bool processEnded(pid_t pid)
{
    // Signal 0 only tests whether the pid can be signalled; failure is taken as the process being
    // gone.
    if (::kill(pid, 0) != 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter is two characters past the command name's closing parenthesis. The last ')'
    // is searched because the name itself may hold one.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.size() > close + 2 && line[close + 2] == 'Z';
}

} // namespace

TEST(ProcessRunner, AChildEndsWithTheProgramThatWaitsForIt)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("child.pid"));
    QProcess parent;
    parent.start(QStringLiteral(RUN_CHILD_HELPER), {pidFile});
    ASSERT_TRUE(parent.waitForStarted());
    pid_t child = 0;
    // The helper writes its child's pid to the file; this polls up to 200 × 50 ms = 10 s for it.
    for (int i = 0; i < 200 && child == 0; ++i) {
        QFile file(pidFile);
        if (file.open(QIODevice::ReadOnly))
            child = file.readAll().trimmed().toInt();
        if (child == 0)
            QThread::msleep(50);
    }
    ASSERT_GT(child, 0) << "the helper started no child";
    ASSERT_FALSE(processEnded(child));

    ::kill(pid_t(parent.processId()), SIGKILL); // as kill -9 of the program
    parent.waitForFinished();
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = processEnded(child);
        if (!ended)
            QThread::msleep(50);
    }
    // A child that outlived the check is killed here so it does not linger after the test.
    if (!ended)
        ::kill(child, SIGKILL);
    EXPECT_TRUE(ended) << "the child outlived the program that started it";
}
