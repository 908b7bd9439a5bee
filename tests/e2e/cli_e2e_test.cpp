// rallydesk-cli as a script uses it: the same rules as the windows, a clear
// message and a non-zero exit code for everything it refuses.
#include "data/competition_locks.h"
#include "data/competition_store.h"
#include "support/gtest_qt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "e2e/cli_run.h"

using namespace rd;

namespace {

// Whole file contents, compared before and after a refused command to show that nothing was
// written.
QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Each test starts from a fresh competition named Cup, made by the new command in its own
// temporary directory. dir ends with a slash so file names can be appended directly.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(cli({QStringLiteral("new"), parent.path(), QStringLiteral("Cup")}).code, 0);
        dir = parent.filePath(QStringLiteral("Cup/"));
    }
    QTemporaryDir parent;
    QString dir;
};

} // namespace

// Every refused setting exits with code 1 and names the setting in the error. The settings file
// 7GR.dat stays byte for byte the same after all of them.
TEST_F(CommandLine, SettingsPassTheConstantsWindowsRules)
{
    const QByteArray before = contents(dir + QStringLiteral("7GR.dat"));
    const std::pair<const char*, const char*> refused[] = {
        {"GSirBrLet", "nan"}, {"GSirBrLet", "inf"}, {"GSirBrLet", "1.5"},   {"GSirBrLet", "2000"},
        {"GSirBrLet", ""},    {"GSirBrTO", "20"},   {"GTolTOPlus", "2000"}, {"GTolTOPlus", "1.5"},
        {"GDifCas", "13"},    {"GPorCisEtR", "2"},  {"GZmTr1", "2"},        {"GNoSuchSetting", "1"},
    };
    for (const auto& [name, value] : refused) {
        const CliRun run = cli({QStringLiteral("settings"), dir, QStringLiteral("set"), QString::fromLatin1(name),
                                QString::fromLatin1(value)});
        EXPECT_EQ(run.code, 1) << name << "=" << value;
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(name))) << run.err.toStdString();
    }
    EXPECT_EQ(contents(dir + QStringLiteral("7GR.dat")), before) << "nothing was stored";

    // Two route numbers swapped in one call pass the repeat check together.
    const CliRun swapped = cli({QStringLiteral("settings"), dir, QStringLiteral("set"), QStringLiteral("GPorCisEtR"),
                                QStringLiteral("2"), QStringLiteral("GPorCisEtG"), QStringLiteral("1")});
    EXPECT_EQ(swapped.code, 0) << swapped.err.toStdString();
    const CliRun listed = cli({QStringLiteral("settings"), dir});
    EXPECT_TRUE(listed.out.contains(QStringLiteral("GPorCisEtR=2")));
    EXPECT_TRUE(listed.out.contains(QStringLiteral("GPorCisEtG=1")));
}

// Changing the gate width GSirBrLet through the command line rewrites the route's KML, so the file
// differs after a successful set. The listing then shows the value with its two decimals.
TEST_F(CommandLine, GateWidthRedrawsTheCourseKmlAsTheWindowDoes)
{
    ASSERT_EQ(cli({QStringLiteral("import-course"), dir, QStringLiteral(RALLYDESK_E2E_FIXTURES "/two-routes.txt"),
                   QStringLiteral("--route"), QStringLiteral("RED")})
                  .code,
              0);
    const QString kml = dir + QStringLiteral("RED/RED.kml");
    const QByteArray before = contents(kml);
    ASSERT_FALSE(before.isEmpty());
    const CliRun run = cli(
        {QStringLiteral("settings"), dir, QStringLiteral("set"), QStringLiteral("GSirBrLet"), QStringLiteral("3.00")});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_NE(contents(kml), before);
    EXPECT_TRUE(cli({QStringLiteral("settings"), dir}).out.contains(QStringLiteral("GSirBrLet=3.00")));
}

TEST_F(CommandLine, MalformedCommandLinesPrintTheUsageAndExitTwo)
{
    // Missing arguments, a repeated option, a report name that does not exist, a missing output
    // path and an unknown command each exit with code 2 and print the usage line.
    const QStringList cases[] = {
        {QStringLiteral("import-course"), dir},
        {QStringLiteral("import-course"), dir, QStringLiteral("x.txt"), QStringLiteral("--route")},
        {QStringLiteral("import-course"), dir, QStringLiteral("x.txt"), QStringLiteral("--route"),
         QStringLiteral("RED"), QStringLiteral("--route"), QStringLiteral("GREEN")},
        {QStringLiteral("report"), QStringLiteral("nonsense"), dir, QStringLiteral("--pdf"), QStringLiteral("x.pdf")},
        {QStringLiteral("report"), QStringLiteral("competitors"), dir, QStringLiteral("--pdf")},
        {QStringLiteral("check")},
        {QStringLiteral("no-such-command")},
    };
    for (const QStringList& args : cases) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.code, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: rallydesk-cli"))) << run.err.toStdString();
    }
}

// When 7GR.dat is a symbolic link to a file outside the competition, the settings write is refused
// by that name and the outside file is left unchanged. The same holds for a PDF report path that
// is a link: its target must not be created.
TEST_F(CommandLine, WritesThroughLinksAreRefusedByName)
{
    const QString outside = parent.filePath(QStringLiteral("outside.dat"));
    QFile::copy(dir + QStringLiteral("7GR.dat"), outside);
    const QByteArray before = contents(outside);
    QFile::remove(dir + QStringLiteral("7GR.dat"));
    ASSERT_TRUE(QFile::link(outside, dir + QStringLiteral("7GR.dat")));
    const CliRun run = cli(
        {QStringLiteral("settings"), dir, QStringLiteral("set"), QStringLiteral("GTrbLate"), QStringLiteral("250")});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("7GR.dat is a symbolic link"))) << run.err.toStdString();
    EXPECT_EQ(contents(outside), before);

    const QString pdfOutside = parent.filePath(QStringLiteral("elsewhere.pdf"));
    QFile::remove(dir + QStringLiteral("7GR.dat"));
    QFile::copy(outside, dir + QStringLiteral("7GR.dat"));
    ASSERT_TRUE(QFile::link(pdfOutside, dir + QStringLiteral("list.pdf")));
    const CliRun report = cli({QStringLiteral("report"), QStringLiteral("competitors"), dir, QStringLiteral("--pdf"),
                               dir + QStringLiteral("list.pdf")});
    EXPECT_EQ(report.code, 1);
    EXPECT_TRUE(report.err.contains(QStringLiteral("list.pdf is a symbolic link"))) << report.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdfOutside));
}

TEST_F(CommandLine, OneWriterAtATimeReadersBesideItAndWaitForTheOther)
{
    // Another program has the competition open for writing.
    auto holder = std::make_unique<DirectoryLock>();
    QString error;
    // An exclusive writer lock stands for another program. The holder record written next is what
    // the refused command quotes.
    ASSERT_EQ(holder->take(dir + kWriterLockName, DirectoryLock::Mode::Exclusive, 0, &error), LockStatus::Taken);
    holder->writeHolder(
        {QStringLiteral("rallydesk"), QStringLiteral("anna"), thisHostName(), 4242, QDateTime::currentDateTime()});
    const QByteArray settings = contents(dir + QStringLiteral("7GR.dat"));

    // A writer is refused with exit code 1, naming the holder, and the settings file stays
    // unchanged.
    const CliRun refused =
        cli({QStringLiteral("settings"), dir, QStringLiteral("set"), QStringLiteral("GDekl"), QStringLiteral("3")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("rallydesk (user anna"))) << refused.err;
    EXPECT_EQ(contents(dir + QStringLiteral("7GR.dat")), settings);

    // Commands that only read still succeed while the writer lock is held.
    for (const QStringList& reader :
         {QStringList{QStringLiteral("check"), dir}, QStringList{QStringLiteral("settings"), dir},
          QStringList{QStringLiteral("crews"), dir, QStringLiteral("list")},
          QStringList{QStringLiteral("table-show"), dir, QStringLiteral("cdsJm")},
          QStringList{QStringLiteral("course"), dir, QStringLiteral("RED")}}) {
        const CliRun run = cli(reader);
        EXPECT_EQ(run.code, 0) << reader.join(u' ').toStdString() << "\n" << run.err.toStdString();
    }
    const CliRun fields = cli({QStringLiteral("table-show"), dir, QStringLiteral("cdsJm"), QStringLiteral("--fields")});
    EXPECT_TRUE(fields.out.contains(QStringLiteral("\nJmeno;40;crew name\n"))) << fields.out.toStdString();

    // --wait: the writer goes on once the other program has closed it.
    QProcess waiting;
    waiting.start(QStringLiteral(RALLYDESK_BIN_DIR "/rallydesk-cli"),
                  {QStringLiteral("--wait"), QStringLiteral("20"), QStringLiteral("settings"), dir,
                   QStringLiteral("set"), QStringLiteral("GDekl"), QStringLiteral("3")});
    ASSERT_TRUE(waiting.waitForStarted());
    // Not finishing within 300 ms shows that the process waits on the lock. Resetting the holder
    // releases the lock, and the waiting set then succeeds and changes 7GR.dat.
    EXPECT_FALSE(waiting.waitForFinished(300)) << "it waits while the other program holds the lock";
    holder.reset();
    ASSERT_TRUE(waiting.waitForFinished(20000));
    EXPECT_EQ(waiting.exitCode(), 0) << waiting.readAllStandardError().toStdString();
    EXPECT_NE(contents(dir + QStringLiteral("7GR.dat")), settings);

    // A --wait value that is not a number is a malformed command line, so it exits with code 2.
    EXPECT_EQ(cli({QStringLiteral("--wait"), QStringLiteral("soon"), QStringLiteral("check"), dir}).code, 2);
}
