// The history log and the backups through rallydesk-cli: who entered what,
// and what a destructive command or a restore leaves behind.
#include "scoring/scoring_route.h"
#include "support/gtest_qt.h"

#include "data/backups.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "e2e/cli_run.h"

using namespace rd;

namespace {

// Each test starts from a saved competition with crews 1, 2 and 5 flown on time on the first
// route. Every command then runs through rallydesk-cli on the folder on disk, not on the object
// built here.
class HistoryCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedDialogs dialogs;
        // The queued answer that createCompetition reads for the competition's name.
        dialogs.inputs.push_back(QStringLiteral("Rally"));
        Competition c;
        ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
        // Kept for run(), which puts this folder in place of every "DIR" word.
        dir = c.dir;
        ScoringRoute r(c);
        // The numbers leave a gap, so crew 5 is the third row. The restore test relies on that
        // count of three rows, and on crew 2 sitting at row 1.
        for (int number : {1, 2, 5})
            r.addCrew(number, 100, false, 2 * number, QStringLiteral("Crew %1").arg(number));
        for (int number : {1, 2, 5})
            r.flyOnTime(number);
        r.settle();
        // The save has to succeed here, because the command line only ever sees what is on disk.
        ASSERT_TRUE(saveCompetition(c, dialogs));
    }

    // Only an argument that is exactly "DIR" is replaced; a longer word containing it passes
    // unchanged.
    CliRun run(const QStringList& words)
    {
        QStringList list;
        for (const QString& w : words)
            list << (w == QLatin1String("DIR") ? dir : w);
        return cli(list);
    }

    // The lines of `log`, without their time and author.
    QStringList logLines(const QStringList& options = {})
    {
        // The options go after "log DIR". For example, {"--crew", "5"} runs `log <dir> --crew 5`.
        const CliRun log = run(QStringList{QStringLiteral("log"), QStringLiteral("DIR")} + options);
        // This is an EXPECT rather than an ASSERT because the helper returns a value; on a failed
        // exit it still returns whatever lines were printed.
        EXPECT_EQ(log.code, 0) << log.err.toStdString();
        QStringList lines;
        for (const QString& line : log.out.split(u'\n', Qt::SkipEmptyParts))
            lines << line.section(u'\t', 2);
        return lines;
    }

    QTemporaryDir tmp;
    QString dir;
};

} // namespace

TEST_F(HistoryCli, EveryJudgesEntryIsLoggedWithItsCaptionAndOldAndNewValue)
{
    // A single command makes three entries for crew 5. The zeros in "10,0,30" and "2,0,0" add no
    // log line, so exactly four lines are expected below.
    ASSERT_EQ(run({"penalties", "DIR", "RED", "5", "--observation", "10,0,30", "--handover", "11:20:00", "--correct",
                   "6", "2,0,0"})
                  .code,
              0);
    // The area is given as lowercase "c"; the log shows it as "C", together with the penalties
    // that follow from it.
    ASSERT_EQ(run({"landing", "DIR", "RED", "2", "c", "2"}).code, 0);
    // Refused: nothing stored, nothing logged.
    EXPECT_NE(run({"penalties", "DIR", "RED", "5", "--observation", "99,0,10000"}).code, 0);

    EXPECT_EQ(logLines({"--crew", "5"}),
              (QStringList{"RED\t5 Crew 5\tTP photos\t0 -> 10", "RED\t5 Crew 5\tEn route canvas\t0 -> 30",
                           "RED\t5 Crew 5\tCircling, point 6 TP 03\t0 -> 2",
                           "RED\t5 Crew 5\tActual, point 9 LND\t0 -> 11:20:00"}));
    EXPECT_EQ(
        logLines({"--route", "RED", "--crew", "2"}),
        (QStringList{"RED\t2 Crew 2\tLanding No.1 area\t\"\" -> \"C\"",
                     "RED\t2 Crew 2\tLanding No.1 area penalty\t0 -> 30",
                     "RED\t2 Crew 2\tLanding No.1: Applying power after touchdown, within the lnd. box\tno -> yes",
                     "RED\t2 Crew 2\tLanding No.1: Applying power after touchdown, within the lnd. box, points\t0 -> "
                     "50"}));
    // No entry was made on GREEN, so the filtered log is empty while the exit code is still 0.
    EXPECT_TRUE(logLines({"--route", "GREEN"}).isEmpty());
    const CliRun raw = run({"log", "DIR"});
    // Read without logLines, the second tab field is the author, which contains '@'.
    EXPECT_TRUE(raw.out.section(u'\t', 1, 1).contains(u'@')) << "user@host";
}

TEST_F(HistoryCli, ADeletedCrewComesBackWithARestoreAndTheLogSurvivesIt)
{
    // This entry is made before the deletion, so the restore must bring back both the crew and
    // this value of 40.
    ASSERT_EQ(run({"penalties", "DIR", "RED", "2", "--observation", "40,0,0"}).code, 0);
    // The empty argument shows up in the backup note as the "()" after the name.
    const CliRun deleted = run({"crews", "DIR", "delete", "Crew 2", "", "--force"});
    ASSERT_EQ(deleted.code, 0) << deleted.err.toStdString();

    const CliRun list = run({"backup", "DIR", "list"});
    ASSERT_EQ(list.code, 0) << list.err.toStdString();
    const QStringList backups = list.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(backups.isEmpty());
    // The deletion's backup is the last line of the list, marked sound and carrying the command's
    // note.
    EXPECT_TRUE(backups.last().endsWith(QStringLiteral("\tsound\tdeleting the crew Crew 2 ()")))
        << list.out.toStdString();
    // The first tab field of a list line is the stamp that restore takes.
    const QString stamp = backups.last().section(u'\t', 0, 0);

    const CliRun missing = run({"backup", "DIR", "restore", "2001-01-01T00-00-00"});
    // A stamp for which there is no backup is refused with exit code 1.
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("There is no backup 2001-01-01T00-00-00")))
        << missing.err.toStdString();

    const CliRun restored = run({"backup", "DIR", "restore", stamp});
    ASSERT_EQ(restored.code, 0) << restored.err.toStdString();
    Competition c;
    ScriptedDialogs dialogs;
    ASSERT_EQ(openCompetition(c, dir, dialogs), OpenOutcome::Opened);
    // Three crews again. Crew 2 is back at row 1 with its photo penalty and its 9 detail rows.
    ASSERT_EQ(c.jm.rowCount(), 3);
    EXPECT_EQ(c.routeCrews(1)[1].TrbFotoCP, 40);
    EXPECT_EQ(c.detailRowsOf(1, 2).size(), 9u);

    // The log is not rolled back by the restore. It still starts with the photo entry and ends
    // with the restore itself, which names the backup of the state before it.
    const QStringList log = logLines();
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log.first(), QStringLiteral("RED\t2 Crew 2\tTP photos\t0 -> 40"));
    EXPECT_TRUE(log.contains(QStringLiteral("-\t-\tdeleting the crew Crew 2 ()\tbackup %1").arg(stamp)))
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(
        log.last().startsWith(QStringLiteral("-\t-\trestore of backup %1\tthe state before is backup ").arg(stamp)));
}
