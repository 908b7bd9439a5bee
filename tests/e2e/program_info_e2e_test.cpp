// Every program answers --version and --help on standard output with exit
// code 0, without a display; rallydesk-cli's help for one command likewise,
// while a wrong command line still goes to standard error with code 2.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Code -1 means a timeout or a crash, with out and err left empty.
struct ProgramRun {
    int code = -1;
    QString out, err;
};

// No display at all and, for the answers that need none, a platform that
// would need one: a program that started its window system for them would
// fail here.
ProgramRun run(const QString& program, const QStringList& arguments, const QString& platform = QStringLiteral("xcb"))
{
    // A new runtime folder for each call, removed when run returns.
    QTemporaryDir runtime;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    p.setProcessEnvironment(env);
    // Each program comes from the build's bin folder, named by RALLYDESK_BIN_DIR.
    p.start(QStringLiteral(RALLYDESK_BIN_DIR "/") + program, arguments);
    ProgramRun r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    // Both streams are read in the local encoding and compared as text.
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace

// All four programs must give an exact version line and a help text, with nothing on standard
// error.
TEST(ProgramInfo, VersionAndHelpOnStandardOutput)
{
    const QString programs[] = {QStringLiteral("rallydesk"), QStringLiteral("rallydesk-cli"),
                                QStringLiteral("gateeval"), QStringLiteral("gpx2gac")};
    for (const QString& program : programs) {
        const ProgramRun version = run(program, {QStringLiteral("--version")});
        EXPECT_EQ(version.code, 0) << program.toStdString();
        // The line is compared whole: the name, a space, the build's version and a newline.
        EXPECT_EQ(version.out, program + QStringLiteral(" " RALLYDESK_VERSION "\n"));
        EXPECT_EQ(version.err, QString()) << program.toStdString();

        const ProgramRun help = run(program, {QStringLiteral("--help")});
        EXPECT_EQ(help.code, 0) << program.toStdString();
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: ") + program + u' ')) << help.out.toStdString();
        EXPECT_TRUE(help.out.contains(QStringLiteral("exit code"))) << help.out.toStdString();
        EXPECT_EQ(help.err, QString()) << program.toStdString();
    }
}

TEST(ProgramInfo, CommandLineHelpForOneCommandAndWrongLines)
{
    const QString cli = QStringLiteral("rallydesk-cli");
    const struct {
        QStringList arguments;
        int code;
        // An empty string means that stream must be empty.
        const char* out; // start of standard output
        const char* err; // part of standard error
    } cases[] = {
        {{QStringLiteral("help")}, 0, "usage: rallydesk-cli [--wait SECONDS] COMMAND ARGS...\n", ""},
        {{QStringLiteral("help"), QStringLiteral("import-course")}, 0,
         "usage: rallydesk-cli [--wait SECONDS] import-course DIR FILE", ""},
        {{QStringLiteral("course"), QStringLiteral("--help")}, 0, "usage: rallydesk-cli [--wait SECONDS] course DIR", ""},
        {{QStringLiteral("help"), QStringLiteral("nonsense")}, 2, "", "There is no command \"nonsense\"."},
        {{}, 2, "", "usage: rallydesk-cli"},
        {{QStringLiteral("--version"), QStringLiteral("extra")}, 2, "", "usage: rallydesk-cli"},
        {{QStringLiteral("--versions")}, 2, "", "usage: rallydesk-cli"},
    };
    for (const auto& c : cases) {
        // Answers that succeed keep xcb, which cannot start without a display, so they prove no
        // window system was opened. Refusals get offscreen, so their code 2 comes from the command
        // line and not from the missing display.
        const ProgramRun r = run(cli, c.arguments, c.code == 0 ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        const std::string what = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(r.code, c.code) << what;
        if (*c.out)
            EXPECT_TRUE(r.out.startsWith(QString::fromLatin1(c.out))) << what << ": " << r.out.toStdString();
        else
            EXPECT_EQ(r.out, QString()) << what;
        if (*c.err)
            EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.err))) << what << ": " << r.err.toStdString();
        else
            EXPECT_EQ(r.err, QString()) << what;
    }
    // With no file argument, gpx2gac prints its usage on standard error only and exits with 2.
    const ProgramRun wrong = run(QStringLiteral("gpx2gac"), {});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_EQ(wrong.out, QString());
    EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("usage: gpx2gac FILE.gpx\n")));
}
