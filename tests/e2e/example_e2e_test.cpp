// The bundled example as the build made it: its crews flew RED with a few
// faults, the evaluator read their logger files and the judges' entries are
// in. Each test works on a copy.
#include "e2e/cli_run.h"

#include "common/day_time.h"
#include "common/user_dialogs.h"
#include "data/competition_store.h"
#include "evaluation/evaluation_events.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& entry :
         source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

class FlownExample : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        dir = temp.filePath(QStringLiteral("Example"));
        ASSERT_TRUE(copyTree(QStringLiteral(RALLYDESK_EXAMPLE_DIR), dir));
    }

    // The detail rows of one crew on RED by point name (the second landing
    // row, which holds the hand-in time, as "LND").
    std::map<QString, rd::RouteDetailRecord> pointsOf(int crew)
    {
        rd::Competition competition;
        rd::ScriptedDialogs dialogs;
        EXPECT_EQ(rd::openCompetition(competition, dir, dialogs, {.access = rd::StoreAccessMode::Reader}),
                  rd::OpenOutcome::Opened);
        std::map<QString, rd::RouteDetailRecord> points;
        for (int row : competition.detailRowsOf(1, crew))
            points[competition.routeDetails(1)[row].Mi] = competition.routeDetails(1)[row];
        return points;
    }

    QTemporaryDir temp;
    QString dir;
};

TEST_F(FlownExample, RedResultsRankTheCrewsWithFaultsBelowTheCleanOnes)
{
    const QString csv = temp.filePath(QStringLiteral("red.csv"));
    const CliRun run = cli(
        {QStringLiteral("results"), QStringLiteral("route"), dir, QStringLiteral("RED"), QStringLiteral("--csv"), csv});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11);
    // Place, registration, navigation and total penalties.
    const QStringList expected{"1 OK-NKL 0 10",  "2 OK-PLC 3 23",    "3 OE-DMX 6 36",    "4 F-GKLM 0 80",
                               "5 OK-MNE 3 83",  "6 SP-FZB 103 123", "7 D-EFKL 106 136", "8 SP-KAP 200 210",
                               "9 OK-AKB 3 213", "10 OK-IRA 300 320"};
    for (int k = 0; k < expected.size(); ++k) {
        const QStringList f = lines[k + 1].trimmed().split(QLatin1Char(','));
        ASSERT_EQ(f.size(), 10) << lines[k + 1].toStdString();
        EXPECT_EQ(QStringList({f[0], f[4], f[5], f[9]}).join(QLatin1Char(' ')), expected[k]);
    }
}

TEST_F(FlownExample, EachFaultShowsWhereItHappened)
{
    // Late at TP 03 by 38 s: the gate's maximum.
    auto late = pointsOf(4);
    EXPECT_EQ(rd::clockSecondsBetween(late["TP 03"].CasA, late["TP 03"].CasV), 38);
    EXPECT_EQ(late["TP 03"].TrbTP, 100);
    // Hořic missed: no time there, the next gates on time.
    auto missed = pointsOf(6);
    EXPECT_TRUE(rd::isEmptyTime(missed["Hořic"].CasA));
    EXPECT_EQ(missed["Hořic"].TrbTP, 100);
    EXPECT_FALSE(rd::isEmptyTime(missed["TP 03"].CasA));
    // Below the minimum altitude after TP 04: one finding, counted at the
    // next point passed.
    auto dip = pointsOf(8);
    EXPECT_EQ(dip["Chlum"].VyskaMin, 1);
    EXPECT_EQ(dip["Chlum"].TrbVyskaMin, 200);
    // The answer sheet handed in after the deadline.
    auto sheet = pointsOf(10);
    EXPECT_GT(rd::clockSecondsBetween(sheet["LND"].CasA, sheet["LND"].CasV), 0);
    EXPECT_EQ(sheet["LND"].TrbTP, 300);
    // A clean crew: every point passed within three seconds of its plan.
    for (const auto& [name, point] : pointsOf(5)) {
        if (point.CisMi < 2 || point.CisMi > 5)
            continue;
        EXPECT_FALSE(rd::isEmptyTime(point.CasA)) << name.toStdString();
        EXPECT_LE(std::abs(rd::clockSecondsBetween(point.CasA, point.CasV)), 3) << name.toStdString();
    }
}

TEST_F(FlownExample, EveryCrewHasItsLoggerFileAndTrack)
{
    const QDir red(QDir(dir).filePath(QStringLiteral("RED")));
    EXPECT_EQ(red.entryList({QStringLiteral("*.igc"), QStringLiteral("*.gac")}, QDir::Files).size(), 10);
    EXPECT_EQ(red.entryList({QStringLiteral("*_times.kml")}, QDir::Files).size(), 10);
    EXPECT_EQ(red.entryList({QStringLiteral("*_evaluation.log")}, QDir::Files).size(), 10);
    const CliRun run = cli({QStringLiteral("report"), QStringLiteral("debriefing"), dir, QStringLiteral("RED"),
                            QStringLiteral("--pdf"), temp.filePath(QStringLiteral("forms.pdf"))});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
}

// The evaluator's own lines, kept per crew, read back whole: the dip of
// crew 8 is one counted episode after TP 04, the clean crew 5 has none.
TEST_F(FlownExample, TheEvaluatorsFindingsAreReadBackPerCrew)
{
    const QString red = QDir(dir).filePath(QStringLiteral("RED"));
    for (int crew = 1; crew <= 10; ++crew) {
        SCOPED_TRACE(crew);
        QString why;
        const QString file = rd::evaluatedLoggerFile(red, crew, &why);
        ASSERT_FALSE(file.isEmpty()) << why.toStdString();
        const std::optional<QStringList> section = rd::readEvaluationLog(file);
        ASSERT_TRUE(section);
        int lines = 0;
        for (const QString& line : section->mid(1))
            lines += line.trimmed().isEmpty() ? 0 : 1;
        const std::vector<rd::EvaluationEvent> events = rd::parseEvaluationEvents(*section);
        EXPECT_EQ(int(events.size()), lines) << "every line of the evaluator is read";
        const std::vector<rd::FindingEpisode> episodes = rd::findingEpisodes(events);
        if (crew == 5) {
            EXPECT_TRUE(episodes.empty());
        }
        if (crew == 8) {
            ASSERT_EQ(episodes.size(), 1u);
            EXPECT_EQ(episodes[0].kind, rd::EventKind::BelowMinimum);
            EXPECT_EQ(episodes[0].pointName, QStringLiteral("TP 04"));
            EXPECT_TRUE(episodes[0].counted);
            EXPECT_GT(episodes[0].lastSecond, episodes[0].firstSecond + 5);
        }
    }
}

// The flight maker refuses a faults file it cannot follow, naming the line,
// and writes no logger file.
TEST_F(FlownExample, FlightMakerRefusesFaultsItCannotFollow)
{
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"late;4;TP 9;30", "crew 4: the route has no point 'TP 9'"},
        {"missed;42;Hořic;4000", "crew 42 does not fly RED"},
        {"dip;8;TP 04", "line 1: 'dip;8;TP 04' is not a crew fault"},
    };
    for (const auto& c : cases) {
        QDir(QDir(dir).filePath(QStringLiteral("RED"))).removeRecursively();
        const QString faults = temp.filePath(QStringLiteral("faults.txt"));
        QFile file(faults);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(c.line) + "\n");
        file.close();
        QProcess maker;
        maker.start(QStringLiteral(RALLYDESK_MAKE_FLIGHTS),
                    {dir, QStringLiteral("RED"), faults, QStringLiteral("130626")});
        ASSERT_TRUE(maker.waitForFinished(60000));
        EXPECT_EQ(maker.exitCode(), 1) << c.line;
        EXPECT_TRUE(QString::fromUtf8(maker.readAllStandardError()).contains(QString::fromUtf8(c.message))) << c.line;
    }
}

} // namespace
