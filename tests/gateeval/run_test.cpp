// Mode 2 as a whole run: files named on the command line, in a list, or
// chosen in the window; what is written and what is not.

#include "harness.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace testing_support;

namespace {

// The track starts west of 16.0, flies east to 16.0015, then north to 49.15.
std::string shortFlight()
{
    Track t(49.0, 15.99, 36000);
    t.flyTo(49.0, 16.0015, 90).flyTo(49.15, 16.0, 90);
    return t.text();
}

// Uses the B names, so the list file is GPS_B.TXT and the log is GPS_INB.log. The logger file
// becomes a fifth field only when one is given.
QString mode2(const EvaluatorRun& r, const QString& logger = {})
{
    QString line = QString("2,R,%1,%2").arg(r.path("GPS_OUTB.TXT"), r.path("GPS_INB.TXT"));
    return logger.isEmpty() ? line : line + "," + logger;
}

} // namespace

TEST(EvaluatorRun, LoggerFileOnTheCommandLineWritesListResultAndLog)
{
    EvaluatorRun r;
    writeFile(r.path("GPS_OUTB.TXT"), oneTurnRoute());
    writeFile(r.path("12 crew.igc"), shortFlight());
    // The blanks around the fifth field are trimmed. The name is written to GPS_B.TXT as given,
    // without its folder, ending in CR LF.
    r.run(mode2(r, " 12 crew.igc "));
    EXPECT_TRUE(r.messenger.messages.isEmpty()) << r.messenger.messages.join("|").toStdString();
    EXPECT_EQ(readFile(r.path("GPS_B.TXT")), "12 crew.igc\r\n");
    const auto results = readLines(r.path("GPS_INB.TXT"));
    ASSERT_EQ(results.size(), 1u);
    // A result line is an 8-character head followed by seven 31-character blocks. The head starts
    // with the leading number of the file name, padded to three digits, so "12 crew.igc" gives
    // "012".
    EXPECT_EQ(results[0].size(), 8u + 31u * 7u);
    EXPECT_EQ(results[0].substr(0, 8), "012,N,00");
    const auto log = readLines(r.path("GPS_INB.log"));
    ASSERT_GE(log.size(), 16u);
    // In the log, the file's section begins with its number followed by "*".
    EXPECT_EQ(log[15], "012*");
}

TEST(EvaluatorRun, FileListIsEvaluatedAsIfChosenInTheWindow)
{
    EvaluatorRun r;
    writeFile(r.path("GPS_OUTB.TXT"), oneTurnRoute());
    writeFile(r.path("03a.igc"), shortFlight());
    writeFile(r.path("04b.gac"), "");
    // The list mixes LF and CR LF, holds a blank line that is skipped, and names 03a.igc twice.
    // Each entry is evaluated, and each is listed in GPS_B.TXT with its full path.
    writeFile(r.path("list.txt"), "03a.igc\n04b.gac\r\n\n03a.igc\n");
    r.run(mode2(r), {"--files", "list.txt"});
    EXPECT_TRUE(r.messenger.messages.isEmpty()) << r.messenger.messages.join("|").toStdString();
    const auto list = readLines(r.path("GPS_B.TXT"));
    const std::vector<std::string> expected = {r.path("03a.igc").toStdString(), r.path("04b.gac").toStdString(),
                                               r.path("03a.igc").toStdString()};
    EXPECT_EQ(list, expected);
    const auto results = readLines(r.path("GPS_INB.TXT"));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0], results[2]);
    // The empty .gac file still gets a result line, numbered "004" from its name.
    EXPECT_EQ(results[1].substr(0, 3), "004");
    // Two sections in the log: the file without fixes adds none.
    int sections = 0;
    for (const auto& l : readLines(r.path("GPS_INB.log")))
        sections += l.size() > 3 && l[3] == '*';
    EXPECT_EQ(sections, 2);
}

TEST(EvaluatorRun, WindowChoiceExitAndEmptyCalculation)
{
    {
        EvaluatorRun r;
        writeFile(r.path("GPS_OUTB.TXT"), oneTurnRoute());
        // With no answer, the window was shown in the run folder. Only an empty log is written,
        // with no list and no result.
        r.chooser.answer = std::nullopt; // "Exit"
        r.run(mode2(r));
        EXPECT_EQ(r.chooser.askedIn, r.dir.path());
        EXPECT_EQ(r.files(), (QStringList{"GPS_INB.log", "GPS_OUTB.TXT"}));
        EXPECT_EQ(readFile(r.path("GPS_INB.log")), "");
    }
    {
        EvaluatorRun r;
        writeFile(r.path("GPS_OUTB.TXT"), oneTurnRoute());
        // An empty choice still creates the list and result files, both with no content.
        r.chooser.answer = QStringList{};
        r.run(mode2(r));
        EXPECT_EQ(readFile(r.path("GPS_B.TXT")), "");
        EXPECT_EQ(readFile(r.path("GPS_INB.TXT")), "");
    }
}

TEST(EvaluatorRun, EmptyFifthFieldOpensTheWindowAsAMissingOneDoes)
{
    // A fifth field that is empty or only blanks counts as absent, so the window is opened.
    for (const QString& fifth : {QString(","), QString(",  ")}) {
        EvaluatorRun r;
        writeFile(r.path("GPS_OUTB.TXT"), oneTurnRoute());
        writeFile(r.path("01.igc"), shortFlight());
        r.chooser.answer = QStringList{r.path("01.igc")};
        r.run(mode2(r) + fifth);
        EXPECT_TRUE(r.messenger.messages.isEmpty()) << r.messenger.messages.join("|").toStdString();
        EXPECT_EQ(r.chooser.askedIn, r.dir.path());
        EXPECT_EQ(readLines(r.path("GPS_B.TXT")), std::vector<std::string>{r.path("01.igc").toStdString()});
        EXPECT_EQ(readLines(r.path("GPS_INB.TXT")).size(), 1u);
    }
}

// The second chosen file does not exist. The one message names it, and no list, result or log is
// left, not even for the file that was read.
TEST(EvaluatorRun, MissingLoggerFileIsNamedAndNoResultIsLeft)
{
    EvaluatorRun r;
    writeFile(r.path("GPS_OUTB.TXT"), oneTurnRoute());
    writeFile(r.path("01.igc"), shortFlight());
    r.chooser.answer = QStringList{r.path("01.igc"), r.path("02 gone.igc")};
    r.run(mode2(r));
    ASSERT_EQ(r.messenger.messages.size(), 1);
    EXPECT_TRUE(r.messenger.messages[0].contains("02 gone.igc"));
    EXPECT_EQ(r.files(), (QStringList{"01.igc", "GPS_OUTB.TXT"}));
}

// Runs the real program with the offscreen platform. A wrong field count is printed on standard
// error, and the folder stays empty. The 20 s limit turns a hang into a failure.
TEST(EvaluatorRun, ProgramWithoutScreenWritesMessagesToStandardError)
{
    QTemporaryDir dir;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(RALLYDESK_BIN_DIR "/gateeval", {"1,R,GPS_OUTR.TXT"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QString::fromUtf8("Chybný počet parametrů")));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Opening a FIFO for reading blocks until a writer appears, so a program that tried would not
// finish. The cases cover a FIFO, a link to a FIFO, a device, a FIFO as the file list, and a FIFO
// as the mode 1 course file.
TEST(EvaluatorRun, FifoOrDeviceIsRefusedByNameWithoutWaitingOnIt)
{
    EvaluatorRun r;
    writeFile(r.path("GPS_OUTB.TXT"), oneTurnRoute());
    ASSERT_EQ(::mkfifo(QFile::encodeName(r.path("05 pipe.igc")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(r.path("05 pipe.igc"), r.path("06 link.igc")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(r.path("list")).constData(), 0600), 0);
    struct Case {
        QStringList arguments;
        QString named, kind;
    };
    const Case cases[] = {
        {{mode2(r, "05 pipe.igc")}, "05 pipe.igc", "FIFO"},
        {{mode2(r, "06 link.igc")}, "06 link.igc", "FIFO"},
        {{mode2(r, "/dev/null")}, "/dev/null", "device"},
        {{"--files", "list", mode2(r)}, "list", "FIFO"},
        {{QString("1,R,%1,%2").arg(r.path("05 pipe.igc"), r.path("GPS_INB.TXT"))}, "05 pipe.igc", "FIFO"},
    };
    // Each refused file must end the run with a nonzero exit code, and the error must name both
    // the file and its kind. The result file must be absent.
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(r.dir.path(), c.arguments);
        ASSERT_TRUE(run.finished) << c.named.toStdString();
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.errors.contains(c.named)) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(c.kind)) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(r.path("GPS_INB.TXT")));
    }
}

// A link to a regular file gives the same bytes as the file itself.
TEST(EvaluatorRun, LinkToARegularLoggerFileIsReadAsTheFile)
{
    EvaluatorRun r;
    writeFile(r.path("GPS_OUTB.TXT"), oneTurnRoute());
    writeFile(r.path("07 crew.igc"), shortFlight());
    ASSERT_TRUE(QFile::link(r.path("07 crew.igc"), r.path("07 link.igc")));
    r.run(mode2(r, "07 crew.igc"));
    const std::string direct = readFile(r.path("GPS_INB.TXT"));
    r.run(mode2(r, "07 link.igc"));
    EXPECT_TRUE(r.messenger.messages.isEmpty()) << r.messenger.messages.join("|").toStdString();
    EXPECT_EQ(readFile(r.path("GPS_INB.TXT")), direct);
    EXPECT_EQ(direct.substr(0, 8), "007,N,00");
}

TEST(EvaluatorRun, FilesEvaluatedSideBySideGiveTheBytesOfOneAfterTheOther)
{
    // Long and short flights mixed, so later files finish before earlier ones.
    auto prepare = [](EvaluatorRun& r, bool withMissing) {
        writeFile(r.path("GPS_OUTB.TXT"), oneTurnRoute());
        QStringList chosen;
        for (int k = 0; k < 14; ++k) {
            Track t(49.0, 15.99 - 0.002 * k, 36000 + 7 * k);
            t.flyTo(49.0, 16.0015, 90).flyTo(49.15 + (k % 3) * 0.05, 16.0, 90 + k);
            if (k % 4 == 0)
                t.circle(0.0, 300.0, 40).flyTo(49.2, 16.21, 90);
            const QString name = QString("%1 crew.igc").arg(k + 10);
            writeFile(r.path(name), k == 5 ? std::string("AXXX\r\n") : t.text());
            chosen << r.path(name);
            if (withMissing && k == 9)
                chosen << r.path("gone.igc");
        }
        r.chooser.answer = chosen;
    };
    auto outputs = [](const EvaluatorRun& r) {
        std::vector<std::string> bytes;
        for (const char* name : {"GPS_B.TXT", "GPS_INB.TXT", "GPS_INB.log"})
            bytes.push_back(readFile(r.path(name)));
        return bytes;
    };
    EvaluatorRun one, four;
    prepare(one, false);
    prepare(four, false);
    one.threads = 1;
    four.threads = 4;
    one.run(mode2(one));
    four.run(mode2(four));
    EXPECT_TRUE(one.messenger.messages.isEmpty() && four.messenger.messages.isEmpty());
    ASSERT_EQ(readLines(one.path("GPS_INB.TXT")).size(), 14u);
    // The list holds full paths, so each temporary folder is replaced by "DIR" before the bytes
    // are compared.
    auto relative = [&](std::vector<std::string> bytes, const EvaluatorRun& r) {
        QString list = QString::fromStdString(bytes[0]);
        bytes[0] = list.replace(r.dir.path(), "DIR").toStdString();
        return bytes;
    };
    // Four threads must write exactly the bytes of one thread.
    EXPECT_EQ(relative(outputs(four), four), relative(outputs(one), one));

    // A file that cannot be read stops both alike, with the same message.
    EvaluatorRun oneMissing, fourMissing;
    prepare(oneMissing, true);
    prepare(fourMissing, true);
    oneMissing.threads = 1;
    fourMissing.threads = 4;
    oneMissing.run(mode2(oneMissing));
    fourMissing.run(mode2(fourMissing));
    ASSERT_EQ(fourMissing.messenger.messages.size(), 1);
    EXPECT_TRUE(fourMissing.messenger.messages[0].contains("gone.igc"));
    EXPECT_EQ(fourMissing.messenger.messages[0].replace(fourMissing.dir.path(), "DIR"),
              oneMissing.messenger.messages.value(0).replace(oneMissing.dir.path(), "DIR"));
    EXPECT_FALSE(QFile::exists(fourMissing.path("GPS_INB.TXT")));
}
