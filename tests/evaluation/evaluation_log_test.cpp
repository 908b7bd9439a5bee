#include "evaluation/evaluation_log.h"
#include "evaluation/exchange_files.h"
#include "evaluation/logger_files.h"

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
        log << crew + QLatin1Char('*') << events;
    }
    return log;
}

QStringList linesOf(const QString& path)
{
    QStringList lines;
    readExchangeLines(path, &lines);
    return lines;
}

} // namespace

TEST(LoggerFiles, CrewNumberFromTheNameAsTheEvaluatorReadsIt)
{
    const std::pair<const char*, int> cases[] = {
        {"/comp/RED/07 crew.gac", 7}, {"/comp/RED/7_xyz.igc", 7}, {"05abc.igc", 5},      {"/comp/RED/abc.igc", 0},
        {"/c/RED/123.gac", 12},       {"/c/RED/-5.gac", 0},       {"/c/RED/ 9x.gac", 9}, {"/c/7/x.gac", 0},
    };
    for (const auto& [path, crew] : cases)
        EXPECT_EQ(crewNumberOfLoggerFile(QString::fromLatin1(path)), crew) << path;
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
    const std::vector<LogSection> sections = logSections(log);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].crew, 3);
    EXPECT_EQ(sections[1].crew, 11);
    EXPECT_EQ(companionLogLines(log, sections[0]),
              (QStringList{QStringLiteral("003*"), QStringLiteral("101523"), QStringLiteral("101529")}));
    EXPECT_EQ(companionLogLines(log, sections[1]), (QStringList{QStringLiteral("011*"), QStringLiteral("111500")}));
    EXPECT_TRUE(logSections(log.mid(0, 15)).empty());
}

TEST(EvaluationLog, AFileWithoutFixesTakesNoOtherCrewsSection)
{
    // 05 has no fix records, so the log holds sections of 03 and 09 only.
    const QStringList files{QStringLiteral("/r/03.gac"), QStringLiteral("/r/05.gac"), QStringLiteral("/r/09.gac"),
                            QStringLiteral("/r/09b.gac")};
    const std::vector<LogSection> sections{{3, 15, 20}, {9, 35, 40}, {9, 55, 60}};
    const auto paired = pairSectionsWithFiles(files, sections);
    ASSERT_EQ(paired.size(), 4u);
    EXPECT_EQ(paired[0]->first, 15);
    EXPECT_FALSE(paired[1]);
    EXPECT_EQ(paired[2]->first, 35);
    EXPECT_EQ(paired[3]->first, 55) << "the second file of a crew takes its second section";
}

TEST(EvaluationLog, CompanionLogsAreWrittenRemovedOrLeftAlone)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString first = d.filePath(QStringLiteral("03.GAC")), empty = d.filePath(QStringLiteral("05.gac")),
                  foreign = d.filePath(QStringLiteral("09.igc"));
    QString error;
    // Stale and foreign companions from before; the stale one in other case.
    ASSERT_TRUE(writeExchangeLines(d.filePath(QStringLiteral("05.LOG")), {QStringLiteral("003*")}, &error));
    ASSERT_TRUE(writeExchangeLines(d.filePath(QStringLiteral("09.log")), {QStringLiteral("notes")}, &error));
    const QStringList log = logOf({{QStringLiteral("003"), {QStringLiteral("* 54 03 TP3   101523")}},
                                   {QStringLiteral("009"), {QStringLiteral("* 54 03 TP3   121523")}}});

    const CompanionLogsWritten written = writeCompanionLogs({first, empty, foreign}, log);
    EXPECT_EQ(linesOf(d.filePath(QStringLiteral("03.log"))),
              (QStringList{QStringLiteral("003*"), QStringLiteral("101523")}));
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("05.LOG")))) << "its marks were another crew's";
    EXPECT_EQ(linesOf(d.filePath(QStringLiteral("09.log"))), QStringList{QStringLiteral("notes")});
    EXPECT_EQ(written.leftAlone, QStringList{QStringLiteral("09.log")});
    EXPECT_TRUE(written.failures.isEmpty()) << written.failures.join(u'\n');

    QStringList read;
    EXPECT_TRUE(readCompanionLog(first, &read));
    EXPECT_FALSE(readCompanionLog(foreign, &read)) << "a foreign .log gives no marks";
}
