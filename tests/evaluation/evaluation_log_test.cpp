/*
 * Checks how the evaluator's text log is read back and split up around the logger files. It covers
 * crew numbers taken from file names, log sections found by their starred headers, and sections
 * paired with files in order. It also covers the companion .log and _evaluation.log files, which
 * are written, removed or left alone beside each logger file. logOf builds a log in the
 * evaluator's layout from (header, events) pairs, and linesOf reads a written file back, so each
 * test compares whole line lists. Each test works in its own temporary folder, so it starts from
 * an empty directory.
 */
#include "evaluation/evaluation_events.h"
#include "evaluation/evaluation_log.h"
#include "evaluation/exchange_files.h"
#include "evaluation/logger_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// The log of a run as the evaluator writes it: for each logger file with
// fix records 15 blank lines, its header, then its events.
QStringList logOf(const std::vector<std::pair<QString, QStringList>>& sections)
{
    QStringList log;
    for (const auto& [crew, events] : sections) {
        for (int i = 0; i < 15; ++i)
            log << QStringLiteral(" ");
        // The crew text gets the trailing '*' of a header, so {"003", {e1, e2}} becomes 15 padding
        // lines, "003*" at index 15, then e1 and e2 at 16 and 17.
        log << crew + QLatin1Char('*') << events;
    }
    return log;
}

QStringList linesOf(const QString& path)
{
    QStringList lines;
    // The result of the read is not checked; a test that expects lines fails on the comparison
    // instead.
    readExchangeLines(path, &lines);
    return lines;
}

} // namespace

TEST(LoggerFiles, CrewNumberFromTheNameAsTheEvaluatorReadsIt)
{
    // Expected crew numbers come from the leading digits of the file name only, at most two of
    // them ("123" gives 12). A leading space is skipped (" 9x" gives 9). A name starting with a
    // letter or '-' gives 0, as do digits that sit only in a folder ("/c/7/x.gac").
    const std::pair<const char*, int> cases[] = {
        {"/comp/RED/07 crew.gac", 7}, {"/comp/RED/7_xyz.igc", 7}, {"05abc.igc", 5},      {"/comp/RED/abc.igc", 0},
        {"/c/RED/123.gac", 12},       {"/c/RED/-5.gac", 0},       {"/c/RED/ 9x.gac", 9}, {"/c/7/x.gac", 0},
    };
    for (const auto& [path, crew] : cases)
        EXPECT_EQ(crewNumberOfLoggerFile(QString::fromLatin1(path)), crew) << path;
    // Only the last path component's extension is swapped, so the dot in the folder "a.b"
    // survives. A name without an extension gets the suffix appended, "07" becoming
    // "07_times.kml".
    EXPECT_EQ(replacedExtension(QStringLiteral("/a.b/07 crew conv.gac"), QStringLiteral(".log")),
              QStringLiteral("/a.b/07 crew conv.log"));
    EXPECT_EQ(replacedExtension(QStringLiteral("/a.b/07"), QStringLiteral("_times.kml")),
              QStringLiteral("/a.b/07_times.kml"));
}

TEST(EvaluationLog, SectionsKeepTheHeaderAndTheFixTimesOutsideTheSector)
{
    const QStringList log = logOf({{QStringLiteral("003"),
                                    {QStringLiteral("G 2 00 SP    10.00.00"), QStringLiteral("* 54 03 TP3   101523"),
                                     QStringLiteral("** 54 03 TP3   101529"), QStringLiteral("- 43 min")}},
                                   {QStringLiteral("011"), {QStringLiteral("* 32 01 TP1   111500")}}});
    // Two headers give two sections, and each crew number is parsed from its header text, "011*"
    // giving 11.
    const std::vector<LogSection> sections = logSections(log);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].crew, 3);
    EXPECT_EQ(sections[1].crew, 11);
    // The companion lines are the header followed by the six-digit times at the end of each
    // starred line, "*" and "**" alike. The "G" and "- 43 min" lines are dropped.
    EXPECT_EQ(companionLogLines(log, sections[0]),
              (QStringList{QStringLiteral("003*"), QStringLiteral("101523"), QStringLiteral("101529")}));
    EXPECT_EQ(companionLogLines(log, sections[1]), (QStringList{QStringLiteral("011*"), QStringLiteral("111500")}));
    // The first 15 lines are only padding with no header, so they hold no section.
    EXPECT_TRUE(logSections(log.mid(0, 15)).empty());
}

TEST(EvaluationLog, AFileWithoutFixesTakesNoOtherCrewsSection)
{
    // 05 has no fix records, so the log holds sections of 03 and 09 only.
    const QStringList files{QStringLiteral("/r/03.gac"), QStringLiteral("/r/05.gac"), QStringLiteral("/r/09.gac"),
                            QStringLiteral("/r/09b.gac")};
    // Each LogSection holds a crew and two numbers; paired[i]->first shows which section a file
    // was given.
    const std::vector<LogSection> sections{{3, 15, 20}, {9, 35, 40}, {9, 55, 60}};
    // Sections are handed to files in order within a crew: 05 gets none, 09 takes {9, 35, 40} and
    // 09b the next section of crew 9.
    const auto paired = pairSectionsWithFiles(files, sections);
    ASSERT_EQ(paired.size(), 4u);
    EXPECT_EQ(paired[0]->first, 15);
    // An empty optional means the file was paired with no section.
    EXPECT_FALSE(paired[1]);
    EXPECT_EQ(paired[2]->first, 35);
    EXPECT_EQ(paired[3]->first, 55) << "the second file of a crew takes its second section";
}

TEST(EvaluationLog, CompanionLogsAreWrittenRemovedOrLeftAlone)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    // The four logger files are: 03, whose section has a fix; 05, with no section; 09, whose
    // existing .log is foreign; and 11, whose _evaluation.log is foreign. 03.GAC is upper case,
    // yet its outputs are read back under lower-case suffixes.
    const QString first = d.filePath(QStringLiteral("03.GAC")), empty = d.filePath(QStringLiteral("05.gac")),
                  foreign = d.filePath(QStringLiteral("09.igc")), foreignFindings = d.filePath(QStringLiteral("11.gac"));
    QString error;
    // Stale and foreign companions from before; the stale ones in other case.
    ASSERT_TRUE(writeExchangeLines(d.filePath(QStringLiteral("05.LOG")), {QStringLiteral("003*")}, &error));
    ASSERT_TRUE(writeExchangeLines(d.filePath(QStringLiteral("05_EVALUATION.LOG")),
                                   {QStringLiteral("003*"), QStringLiteral("G 2 1 SP    10.00.00")}, &error));
    ASSERT_TRUE(writeExchangeLines(d.filePath(QStringLiteral("09.log")), {QStringLiteral("notes")}, &error));
    ASSERT_TRUE(writeExchangeLines(d.filePath(QStringLiteral("11_evaluation.log")), {QStringLiteral("notes")}, &error));
    // readEvaluationLog finds 05_EVALUATION.LOG beside 05.gac despite the case difference and
    // returns both of its lines.
    ASSERT_EQ(readEvaluationLog(empty).value_or(QStringList{}).size(), 2) << "found without regard to case";
    const QStringList log = logOf({{QStringLiteral("003"),
                                    {QStringLiteral("G 2 1 SP    10.00.00"), QStringLiteral("* 54 03 TP3   101523")}},
                                   {QStringLiteral("009"), {QStringLiteral("* 54 03 TP3   121523")}},
                                   {QStringLiteral("011"), {QStringLiteral("G 2 1 SP    11.00.00")}}});

    // The log has sections for 003, 009 and 011 only, so 05.gac is paired with none.
    const CompanionLogsWritten written = writeCompanionLogs({first, empty, foreign, foreignFindings}, log);
    EXPECT_EQ(linesOf(d.filePath(QStringLiteral("03.log"))),
              (QStringList{QStringLiteral("003*"), QStringLiteral("101523")}));
    // 05's stale companions are deleted because no section of crew 5 backs them.
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("05.LOG")))) << "its marks were another crew's";
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("05_EVALUATION.LOG"))));
    // Files that hold "notes" carry no section header, so they are kept unchanged and reported by
    // name in leftAlone.
    EXPECT_EQ(linesOf(d.filePath(QStringLiteral("09.log"))), QStringList{QStringLiteral("notes")});
    EXPECT_EQ(linesOf(d.filePath(QStringLiteral("11_evaluation.log"))), QStringList{QStringLiteral("notes")});
    EXPECT_EQ(written.leftAlone, (QStringList{QStringLiteral("09.log"), QStringLiteral("11_evaluation.log")}));
    EXPECT_TRUE(written.failures.isEmpty()) << written.failures.join(u'\n');

    QStringList read;
    // readCompanionLog succeeds for the file just written but fails beside 09.igc, whose .log
    // stayed foreign even though section 009 has a fix.
    EXPECT_TRUE(readCompanionLog(first, &read));
    EXPECT_FALSE(readCompanionLog(foreign, &read)) << "a foreign .log gives no marks";

    // The whole section, up to the next one, beside each file of its own.
    const QStringList whole = log.mid(15, log.indexOf(QStringLiteral("009*")) - 15);
    // whole runs from index 15, the "003*" header, up to just before "009*". It therefore also
    // holds the 15 blank lines that pad the next section.
    EXPECT_EQ(whole.first(), QStringLiteral("003*"));
    EXPECT_EQ(readEvaluationLog(first), std::optional<QStringList>(whole));
    // The evaluation log is written as 03_evaluation.log beside 03.GAC and holds exactly that
    // slice.
    EXPECT_EQ(linesOf(d.filePath(QStringLiteral("03_evaluation.log"))), whole);
    EXPECT_EQ(readEvaluationLog(foreign).value_or(QStringList{}).first(), QStringLiteral("009*"));
    // 05 has no section and its old _EVALUATION.LOG was removed, so there are no findings to read.
    EXPECT_FALSE(readEvaluationLog(empty));
    EXPECT_FALSE(readEvaluationLog(foreignFindings)) << "a foreign file gives no findings";
    // Section 011 has no starred line, yet 11.log is still written beside 11.gac; only the foreign
    // _evaluation.log is kept as it was.
    EXPECT_TRUE(QFile::exists(d.filePath(QStringLiteral("11.log"))));
}

TEST(EvaluationLog, TheEvaluatedLoggerFileOfACrew)
{
    QTemporaryDir dir;
    const QString route = QDir(dir.path()).filePath(QStringLiteral("RED"));
    ASSERT_TRUE(QDir().mkpath(route));
    const QDir d(route);
    // write creates a file and backdates its modification time by secondsAgo, so the newest-file
    // rules are tested without waiting. An ASSERT inside the lambda returns only from the lambda.
    auto write = [&](const char* name, const QStringList& lines, int secondsAgo) {
        const QString path = d.filePath(QString::fromLatin1(name));
        QString error;
        ASSERT_TRUE(writeExchangeLines(path, lines, &error)) << error.toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime);
    };
    // A header line counts as findings; the "notes" in 08's log do not.
    const QStringList section{QStringLiteral("007*")};
    // Crew 7: the newest file has no findings; of the two with, the newer log wins.
    write("07 new.igc", {QStringLiteral("x")}, 10);
    write("07a.gac", {QStringLiteral("x")}, 500);
    write("07a_evaluation.log", section, 300);
    write("7b.GAC", {QStringLiteral("x")}, 400);
    write("7b_Evaluation.log", section, 200);
    // Crew 8: no log at all, the newest file.
    write("08 old.gac", {QStringLiteral("x")}, 100);
    write("08 new.gac", {QStringLiteral("x")}, 50);
    write("08 new_evaluation.log", {QStringLiteral("notes")}, 50);

    QString why;
    // 7b_Evaluation.log, 200 s old, is newer than 07a's at 300 s, and its mixed case still counts.
    // 07 new.igc is the newest file but has no log.
    EXPECT_EQ(QFileInfo(evaluatedLoggerFile(route, 7, &why)).fileName(), QStringLiteral("7b.GAC"));
    // Crew 8 has no log with findings, so the newest file wins: 08 new.gac at 50 s over 08 old.gac
    // at 100 s.
    EXPECT_EQ(QFileInfo(evaluatedLoggerFile(route, 8, &why)).fileName(), QStringLiteral("08 new.gac"));
    // No file of the crew and a missing folder both give an empty path, with why naming the number
    // or the folder.
    EXPECT_TRUE(evaluatedLoggerFile(route, 9, &why).isEmpty());
    EXPECT_EQ(why, QStringLiteral("No logger file of starting number 9 in the RED folder."));
    EXPECT_TRUE(evaluatedLoggerFile(QDir(dir.path()).filePath(QStringLiteral("BLUE")), 7, &why).isEmpty());
    EXPECT_EQ(why, QStringLiteral("The BLUE folder does not exist."));
}

TEST(EvaluationLog, ANameWantedByTwoLoggerFilesIsWrittenForNeither)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    // The odd file's companion .log name equals the plain file's evaluation log name,
    // 03a_evaluation.log.
    const QString plain = d.filePath(QStringLiteral("03a.igc")), odd = d.filePath(QStringLiteral("03a_evaluation.igc"));
    const QStringList log = logOf({{QStringLiteral("003"), {QStringLiteral("* 54 03 TP3   101523")}},
                                   {QStringLiteral("003"), {QStringLiteral("* 54 03 TP3   121523")}}});
    // Both sections are crew 3, so the plain file takes the first and the odd file the second.
    const CompanionLogsWritten written = writeCompanionLogs({plain, odd}, log);
    EXPECT_EQ(written.failures,
              QStringList{QStringLiteral(
                  "03a_evaluation.log would belong to two logger files and is not written; rename one of them.")});
    // The clashing name is written for neither file, while each file's other output still appears:
    // 03a.log for the plain file and readable findings for the odd one.
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("03a_evaluation.log"))));
    EXPECT_EQ(linesOf(d.filePath(QStringLiteral("03a.log"))),
              (QStringList{QStringLiteral("003*"), QStringLiteral("101523")}));
    EXPECT_TRUE(readEvaluationLog(odd));
}
