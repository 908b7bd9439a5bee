#include "evaluation/process_runner.h"

#include <QCoreApplication>
#include <QTemporaryDir>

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
