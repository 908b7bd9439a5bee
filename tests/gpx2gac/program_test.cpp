// The built gpx2gac as the competition program runs it: one argument, the
// exit code and standard error; a write that fails part way.
#include "converter_test_files.h"

#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

using namespace converter_testing;

namespace {

struct ProgramRun {
    // Stays -1 when the program outruns the timeout or ends abnormally, so such a run fails every
    // exit-code check.
    int exitCode = -1;
    QString output;
    QString errors;
};

ProgramRun runGpx2gac(const QStringList& arguments, const QString& directory = {}, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QProcess p;
    p.setWorkingDirectory(directory);
    // The modifier runs in the child after fork and before exec, so the limit and the signal
    // setting apply to gpx2gac alone and not to the test process.
    p.setChildProcessModifier([fileSizeLimit] {
        if (fileSizeLimit == RLIM_INFINITY)
            return;
        // A full disk as far as this process can tell: writes past the
        // limit fail with EFBIG instead of killing it.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both set to the byte count, 64 KiB in the failed-write test.
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    p.start(QStringLiteral(RALLYDESK_BIN_DIR "/gpx2gac"), arguments);
    ProgramRun r;
    // A run that does not finish within 30 s, or crashes, returns the defaults with empty output
    // and errors.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.output = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace

TEST(Program, ConvertsOneFileGivenRelativeToItsDirectory)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("12 crew.gpx")), fixture(QStringLiteral("track_gpx11.gpx")));
    // The argument is relative and resolved against the working directory, and the summary names
    // the output as given, without the directory.
    const ProgramRun r = runGpx2gac({QStringLiteral("12 crew.gpx")}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.errors, QString());
    // Four fixes as in the byte-for-byte conversion test; the dropped point is the one at
    // 10:00:18.9, which shares its second with 10:00:18.6.
    EXPECT_EQ(r.output, QStringLiteral("gpx2gac: 12 crew conv.gac: 4 fixes from 1 track of 2 segments joined in time "
                                       "order; 1 point in a second already written was dropped\n"));
    EXPECT_TRUE(readBytes(dir.filePath(QStringLiteral("12 crew conv.gac"))).endsWith("015000430\r\n"));
}

TEST(Program, UsageAndRefusalsGoToStandardErrorWithAnExitCode)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("bad.gpx")), "<kml/>");
    writeBytes(dir.filePath(QStringLiteral("route.gpx")), fixture(QStringLiteral("route_only.gpx")));
    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {{}, 2, "usage: gpx2gac FILE.gpx"},
        {{QStringLiteral("a.gpx"), QStringLiteral("b.gpx")}, 2, "usage: gpx2gac FILE.gpx"},
        {{QStringLiteral("bad.gpx")}, 1, "gpx2gac: bad.gpx: is not a GPX file (its first element is <kml>)\n"},
        {{QStringLiteral("route.gpx")}, 1,
         "gpx2gac: route.gpx: holds a route (no track with times): a flown track is needed\n"},
    };
    // Exit code 2 is for a wrong number of arguments and 1 for a refused file; neither may create
    // a file, as the listing after the loop shows.
    for (const auto& c : cases) {
        const ProgramRun r = runGpx2gac(c.arguments, dir.path());
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
        EXPECT_TRUE(r.errors.contains(QString::fromLatin1(c.message))) << r.errors;
    }
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("bad.gpx"), QStringLiteral("route.gpx")}));
}

TEST(Program, FailedWriteKeepsTheOldFileAndLeavesNoOther)
{
    QTemporaryDir dir;
    // 3000 records of 41 bytes come to about 123 000 bytes, past the 64 KiB limit, so the write
    // fails part way.
    writeBytes(dir.filePath(QStringLiteral("07.gpx")), longTrack(3000)); // about 120 KiB of records
    writeBytes(dir.filePath(QStringLiteral("07 conv.gac")), "OLD");
    const ProgramRun r = runGpx2gac({QStringLiteral("07.gpx")}, dir.path(), 64 * 1024);
    EXPECT_EQ(r.exitCode, 1);
    // File too large is the system text for EFBIG, which the write can report because SIGXFSZ is
    // ignored.
    EXPECT_EQ(r.errors, QStringLiteral("gpx2gac: cannot write 07 conv.gac: File too large\n"));
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("07 conv.gac"))), "OLD");
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("07 conv.gac"), QStringLiteral("07.gpx")}));
}
