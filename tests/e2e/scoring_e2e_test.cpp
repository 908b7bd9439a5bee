// The judges' entries, the scoring and the penalty prints through
// rallydesk-cli on a saved competition: what the files hold afterwards.
#include "scoring/scoring_route.h"
#include "support/gtest_qt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "e2e/cli_run.h"

using namespace rd;

namespace {

// Every file of the competition directory, to show that a refused command stored nothing.
QByteArray fingerprint(const QString& dir)
{
    // Hashes the contents of the directory's files in name order, so equal directories give equal
    // results; dir must end with a separator because none is added, subdirectories are not looked
    // at, and a file that will not open adds nothing.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : QDir(dir).entryList(QDir::Files, QDir::Name)) {
        QFile f(dir + name);
        if (f.open(QIODevice::ReadOnly))
            hash.addData(f.readAll());
    }
    return hash.result();
}

// Crews 1, 2, 3, 5 and 6 on route 1 (RED), so start number 4 has no crew, which the refused cases
// rely on; each flies on time, but crew 2 passes TP 3 12 s off and scores 30 in the score test.
class ScoringCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedDialogs dialogs;
        dialogs.inputs.push_back(QStringLiteral("Rally"));
        Competition c;
        ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
        dir = c.dir;
        ScoringRoute r(c);
        for (int number : {1, 2, 3, 5, 6})
            r.addCrew(number, 100, false, 2 * number, QStringLiteral("Crew %1").arg(number));
        for (int number : {1, 2, 3, 5, 6})
            r.flyOnTime(number);
        r.passOff(2, kTP3, 12);
        r.settle();
        ASSERT_TRUE(saveCompetition(c, dialogs));
    }

    // Opens the saved files again as a reader to show what the CLI stored; EXPECT rather than
    // ASSERT lets it hand back the object even when opening fails.
    std::unique_ptr<Competition> reopened()
    {
        auto c = std::make_unique<Competition>();
        ScriptedDialogs dialogs;
        EXPECT_EQ(openCompetition(*c, dir, dialogs, {StoreAccessMode::Reader}), OpenOutcome::Opened);
        return c;
    }

    // Turns each word into a QString, with the literal "DIR" replaced by the competition
    // directory.
    QStringList args(std::initializer_list<const char*> words)
    {
        QStringList list;
        for (const char* w : words)
            list << (QString::fromLatin1(w) == QLatin1String("DIR") ? dir : QString::fromUtf8(w));
        return list;
    }

    QTemporaryDir tmp;
    QString dir;
};

} // namespace

TEST_F(ScoringCli, PenaltiesOfEveryModeStoredForTheCrew)
{
    const CliRun run =
        cli(args({"penalties", "DIR", "RED", "5", "--observation", "10,20,30", "--other", "1,2,3,4", "--handover",
                  "11:20:00", "--time", "4", "10:15:03", "--correct", "6", "2,1,0", "--correct", "7", "0,0,3"}));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, QStringLiteral("5 Crew 5\n"));
    const auto opened = reopened();
    const Competition& c = *opened;
    // Crew rows are read at start number - 1 throughout: crew 5 at 4 here, crew 6 at 5 and crew 2
    // at 1 in the tests below.
    const RouteCrewRecord& crew = c.routeCrews(1)[4];
    // The three --observation values go to three fields; weighting them by 1, 10 and 100 checks
    // each one's place in one comparison: 10 + 20 × 10 + 30 × 100 = 3210.
    EXPECT_EQ(crew.TrbFotoCP + crew.TrbFotoTrat * 10 + crew.TrbZn * 100, 10 + 200 + 3000);
    // TrbSafety receives the last of the four --other values.
    EXPECT_EQ(crew.TrbSafety, 4);
    // Crew 5's detail rows in point order, so point p is points[p - 1]: --time 4 is points[3],
    // --correct 6 and 7 are points[5] and points[6], and the handover time lands on points[8], the
    // ninth point.
    const std::vector<int> points = c.detailRowsOf(1, 5);
    const auto& d = c.routeDetails(1);
    // 11:20:00 is 40800 seconds of the day; roundedSeconds lets whole seconds be compared.
    EXPECT_EQ(roundedSeconds(d[points[8]].CasA), 11 * 3600 + 20 * 60);
    EXPECT_EQ(roundedSeconds(d[points[3]].CasA), 10 * 3600 + 15 * 60 + 3);
    EXPECT_EQ(d[points[5]].Kr, 2);
    EXPECT_EQ(d[points[5]].VyskaMin, 1);
    EXPECT_EQ(d[points[6]].VyskaMax, 3);
    EXPECT_EQ(d[points[5]].spare.Sml2, 3) << "Kr and VyskaMin are the judges' now";
    EXPECT_EQ(d[points[6]].spare.Sml2, 4);
}

// Each case must end with a non-zero code and its message on stderr; the single fingerprint check
// after the loop shows that none of them changed a file.
TEST_F(ScoringCli, RefusedEntriesStoreNothingAndFail)
{
    const QByteArray before = fingerprint(dir);
    const struct {
        std::initializer_list<const char*> words;
        const char* message;
    } cases[] = {
        {{"penalties", "DIR", "RED", "4", "--observation", "1,2,3"}, "No crew with start number 4"},
        {{"penalties", "DIR", "RED", "5", "--observation", "10,20"}, "--observation takes 3 values"},
        {{"penalties", "DIR", "RED", "5", "--other", "1,2,3,4", "--observation", "10000,0,0"},
         "field 'TrbFotoCP'. The allowed range is 0 to 9999"},
        {{"penalties", "DIR", "RED", "5", "--observation", "x,0,0"}, "'x' is not a valid integer value"},
        {{"penalties", "DIR", "RED", "5", "--handover", "25:00:00"}, "'25:00:00' is not a time"},
        {{"penalties", "DIR", "RED", "5", "--handover", "10:00:00"}, "is before the crew's FP time 10:55:00"},
        {{"penalties", "DIR", "RED", "5", "--time", "10", "10:00:00"}, "no point 10: the crew's points are 1 to 9"},
        {{"penalties", "DIR", "RED", "5", "--correct", "4", "100,0,0"}, "field 'Kr'. The allowed range is 0 to 99"},
        {{"landing", "DIR", "RED", "5", "Z"}, "Wrong assignment."},
        {{"landing", "DIR", "RED", "5", "C", "7"}, "'7' is not a landing fault"},
        {{"landing", "DIR", "RED", "5", "C", "--landing", "2"}, "there is no landing No.2"},
        {{"report", "debriefing", "DIR", "RED", "--crews", "2,4", "--pdf", "/nonexistent/x.pdf"},
         "No crew with start number 4"},
        // Refused on another route: RED's flags and rows stay as they are.
        {{"penalties", "DIR", "GREEN", "1", "--observation", "1,0,0"}, "start number 1"},
    };
    for (const auto& k : cases) {
        const CliRun run = cli(args(k.words));
        EXPECT_NE(run.code, 0) << k.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(k.message))) << run.err;
    }
    EXPECT_EQ(fingerprint(dir), before);
}

TEST_F(ScoringCli, LandingTicksTheListedFaultsAndClearsTheOthers)
{
    // The letter "c" is stored upper-case, and the fault numbers 2 and 6 fill TrbLnd[0][1] and
    // TrbLnd[0][5], one below the fault number.
    ASSERT_EQ(cli(args({"landing", "DIR", "RED", "6", "c", "2", "6"})).code, 0);
    auto c = reopened();
    EXPECT_EQ(c->routeCrews(1)[5].AreaLetter[0], QStringLiteral("C"));
    EXPECT_EQ(c->routeCrews(1)[5].TrbLndMetry[0], 30);
    EXPECT_EQ(c->routeCrews(1)[5].TrbLnd[0][1], 50);
    EXPECT_EQ(c->routeCrews(1)[5].TrbLnd[0][5], 150);

    // A second call replaces the ticked faults rather than adding to them: fault 1 now holds 200
    // while faults 2 and 6 are cleared, and the letter "0" leaves TrbLndMetry at 0.
    const CliRun again = cli(args({"landing", "DIR", "RED", "6", "0", "1"}));
    ASSERT_EQ(again.code, 0) << again.err;
    c = reopened();
    EXPECT_EQ(c->routeCrews(1)[5].TrbLndMetry[0], 0);
    EXPECT_EQ(c->routeCrews(1)[5].TrbLnd[0][0], 200);
    EXPECT_EQ(c->routeCrews(1)[5].TrbLnd[0][1], 0);
    EXPECT_FALSE(c->routeCrews(1)[5].TrbLndB[0][5]);
    EXPECT_EQ(cli(args({"landing", "DIR", "RED", "6", ""})).code, 0) << "an empty letter as the window takes it";
}

TEST_F(ScoringCli, ScorePrintsTheSumsAndReportsWritePdfFiles)
{
    // One line comes before the crews, then one line per crew in the order added, so lines[2] is
    // crew 2 and lines[5] crew 6; crew 2's 30 shows in its first column and again as the last
    // number.
    const CliRun run = cli(args({"score", "DIR", "RED"}));
    ASSERT_EQ(run.code, 0) << run.err;
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[2], QStringLiteral("2 30 0 0 0 0 0 30 Crew 2"));
    EXPECT_EQ(lines[5], QStringLiteral("6 0 0 0 0 0 0 0 Crew 6"));
    // The score command also stores the sum: crew 2's TrbCelk reads 30 after reopening.
    EXPECT_EQ(reopened()->routeCrews(1)[1].TrbCelk, 30);

    // Nobody circled or flew out of the altitudes.
    const CliRun none = cli(args({"report", "penalties", "DIR", "RED", "--pdf", "x.pdf"}));
    EXPECT_NE(none.code, 0);
    EXPECT_EQ(none.err.trimmed(), QStringLiteral("No data for print!"));

    const QString pdf = tmp.path() + QStringLiteral("/forms.pdf");
    const CliRun forms = cli(args({"report", "debriefing", "DIR", "GREEN", "--pdf", "x.pdf"}));
    EXPECT_NE(forms.code, 0) << "no crew on GREEN";
    // The crews are given as "6,2", out of order, and the absolute pdf path under tmp is passed as
    // it is, without args.
    ASSERT_EQ(cli(QStringList{"report", "debriefing", dir, "RED", "--crews", "6,2", "--pdf", pdf}).code, 0);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST_F(ScoringCli, FlightMapOnFormsIsASettingThatOnePrintMayOverride)
{
    ASSERT_EQ(cli(args({"settings", "DIR", "set", "GMapaBL", "1"})).code, 0);
    EXPECT_TRUE(reopened()->settings.GMapaBL);
    EXPECT_TRUE(cli(args({"settings", "DIR"})).out.contains(QStringLiteral("GMapaBL=1")));

    const QByteArray before = fingerprint(dir);
    // Only 0 or 1 is accepted; this call, the two conflicting map flags and --map on the penalties
    // report all fail, and the fingerprint shows that none of them changed a file.
    const CliRun refused = cli(args({"settings", "DIR", "set", "GMapaBL", "2"}));
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("GMapaBL takes 0 or 1"))) << refused.err;
    EXPECT_NE(cli(args({"report", "debriefing", "DIR", "RED", "--map", "--no-map", "--pdf", "x.pdf"})).code, 0);
    EXPECT_NE(cli(args({"report", "penalties", "DIR", "RED", "--map", "--pdf", "x.pdf"})).code, 0);
    EXPECT_EQ(fingerprint(dir), before);

    const QString pdf = tmp.path() + QStringLiteral("/forms.pdf");
    // Both overrides print with exit 0; the stored setting is then read back once more.
    for (const char* map : {"--map", "--no-map"}) {
        const CliRun run = cli(QStringList{"report", "debriefing", dir, "RED", map, "--pdf", pdf});
        EXPECT_EQ(run.code, 0) << map << run.err.toStdString();
    }
    EXPECT_TRUE(reopened()->settings.GMapaBL) << "an override is for that print only";
}
