// Results through rallydesk-cli on a saved competition: the ranking printed,
// the places stored, the lists written as PDF, CSV, HTML and field tables,
// and the bad input refused.
#include "scoring/scoring_route.h"
#include "support/gtest_qt.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace rd;

namespace {

// This file uses its own copy of the run result.
struct CliRun {
    int code = -1;
    QString out, err;
};

// Runs the build's rallydesk-cli in the inherited environment. After 60 seconds it returns code
// -1. A crash is not told apart, since exitCode is read as it is.
CliRun cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(RALLYDESK_BIN_DIR "/rallydesk-cli"), args);
    CliRun run;
    if (!p.waitForFinished(60000))
        return run;
    run.code = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// An unreadable file gives an empty string, so the startsWith checks fail instead of throwing.
QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// RED and GREEN flown by five crews of two teams; crew 5's name would be a
// formula in a spreadsheet and markup in a page.
class ResultsCli : public ::testing::Test {
protected:
    // Both routes get the same five crews. Odd numbers go to the team Brno and even numbers to
    // Zlín, and the team is copied into each route's crew rows.
    void SetUp() override
    {
        ScriptedDialogs dialogs;
        dialogs.inputs.push_back(QStringLiteral("Rally"));
        Competition c;
        ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
        dir = c.dir;
        ScoringRoute red(c, 1), green(c, 2);
        // Crew 5's name tests the apostrophe prefix in CSV and the escaping in HTML.
        const char* names[] = {"Černý", "Cihla", "Dvořák", "Chalupa", "=1+2 <b>bold</b>"};
        for (int n = 1; n <= 5; ++n) {
            const QString name = QString::fromUtf8(names[n - 1]);
            // The 100 + n turns up as the TAS column of the landing CSV (104 for crew 4) and
            // breaks the landing ties.
            red.addCrew(n, 100 + n, false, 2 * n, name);
            green.addRouteCrew(n, name, 100 + n, false, 2 * n);
            c.jm.setComputed(n - 1, cdsJm::AK, n % 2 ? QStringLiteral("Brno") : QStringLiteral("Zlín"));
            for (int route : {1, 2})
                c.routeCrews(route).setComputed(n - 1, cdsE::AK, c.jm[n - 1].AK);
            red.flyOnTime(n);
            green.flyOnTime(n);
            // Both landings entered (the letters only: the penalties are set below).
            for (int route : {1, 2})
                for (int landing : {1, 2})
                    c.routeCrews(route).setComputed(n - 1, cdsE::AreaLetter(landing), QStringLiteral("A"));
        }
        red.passOff(2, kTP3, 12);  // 30 on RED
        green.passOff(3, kTP1, 7); // 15 on GREEN
        // These two landing penalties feed the landing results: Černý has 40 (GREEN No.1) and
        // Chalupa has 20 (GREEN No.2).
        green.setCrew(1, cdsE::TrbLndMetry(1), 40);
        green.setCrew(4, cdsE::TrbLndMetry(2), 20);
        red.settle();
        c.settings.GDvePrist = true;
        ASSERT_TRUE(saveCompetition(c, dialogs));
    }

    // "DIR" becomes the competition folder. "@name" becomes a path in the temporary folder, so
    // "@Rally/7GR.dat" lands inside the competition folder, and a bare "@" names the temporary
    // folder itself.
    QStringList args(std::initializer_list<const char*> words)
    {
        QStringList list;
        for (const char* w : words) {
            const QString word = QString::fromUtf8(w);
            list << (word == QLatin1String("DIR") ? dir : word.startsWith(u'@') ? tmp.filePath(word.mid(1)) : word);
        }
        return list;
    }

    QTemporaryDir tmp;
    QString dir;
};

} // namespace

TEST_F(ResultsCli, RouteResultsPrintTheRankingStoreThePlacesAndWriteEveryFile)
{
    // Its on-time take-offs are review items (a second early costs): --force prints all the same.
    const CliRun run = cli(args({"results", "route", "DIR", "RED", "--official", "--force", "--pdf", "@r.pdf", "--csv",
                                 "@r.csv", "--html", "@r.html", "--table", "@r-table.csv"}));
    ASSERT_EQ(run.code, 0) << run.err;
    // All crews have 0 except Cihla (crew 2), who is last with the 30 from SetUp.
    EXPECT_EQ(run.out, QString::fromUtf8("Umist PorSt TrbCelk Jmeno\n1 5 0 =1+2 <b>bold</b>\n2 4 0 Chalupa\n"
                                         "3 3 0 Dvořák\n4 1 0 Černý\n5 2 30 Cihla\n"));
    const QString csv = fileText(tmp.filePath(QStringLiteral("r.csv")));
    // The name starting with '=' is written behind an apostrophe so a spreadsheet shows it as
    // text. Lines end in CRLF.
    EXPECT_TRUE(csv.startsWith(QStringLiteral("Place,Name,Team,Type,Registration,Navig.,Observ.,Other,LND,Total\r\n"
                                              "1,'=1+2 <b>bold</b>,Brno,,,0,0,0,0,0\r\n")))
        << csv.toStdString();
    const QString html = fileText(tmp.filePath(QStringLiteral("r.html")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h2>Official results:  1st route (RED).</h2>")));
    EXPECT_TRUE(html.contains(QStringLiteral("=1+2 &lt;b&gt;bold&lt;/b&gt;")));
    const QStringList table = fileText(tmp.filePath(QStringLiteral("r-table.csv"))).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(table.at(0).startsWith(QStringLiteral("CisEt,PorSt,Skp,Jmeno,AK")));
    // Row 5 of the table, counting the header as row 0, is the last place: Cihla of Zlín.
    EXPECT_TRUE(table.at(5).contains(QStringLiteral(",Cihla,Zlín,")));
    EXPECT_TRUE(fileText(tmp.filePath(QStringLiteral("r.pdf"))).startsWith(QStringLiteral("%PDF-")));

    Competition c;
    ScriptedDialogs dialogs;
    ASSERT_EQ(openCompetition(c, dir, dialogs), OpenOutcome::Opened);
    // The places were saved: row 1 (crew 2) is 5th and row 4 (crew 5) is 1st.
    EXPECT_EQ(c.routeCrews(1)[1].Umist, 5);
    EXPECT_EQ(c.routeCrews(1)[4].Umist, 1);
}

TEST_F(ResultsCli, OverallResultsOverTheTickedRoutes)
{
    // Routes can be named by number, full name or a leading letter. The sums are Černý 40, Cihla
    // 30, Chalupa 20, Dvořák 15 and crew 5 0.
    const CliRun individuals = cli(args({"results", "individuals", "DIR", "--routes", "R,GREEN", "--csv", "@i.csv"}));
    ASSERT_EQ(individuals.code, 0) << individuals.err;
    EXPECT_EQ(individuals.out, QString::fromUtf8("Umist SumTrb Jmeno\n1 0 =1+2 <b>bold</b>\n2 15 Dvořák\n"
                                                 "3 20 Chalupa\n4 30 Cihla\n5 40 Černý\n"));
    EXPECT_TRUE(fileText(tmp.filePath(QStringLiteral("i.csv")))
                    .startsWith(QStringLiteral("Place,Name,Team,Type,Registration,1st route,2nd route,3rd route,"
                                               "4th route,Total\r\n")));

    // Two landings: No.1 and No.2 of every route; ties broken by airspeed.
    const CliRun landing = cli(args({"results", "landing", "DIR", "--routes", "1,2", "--csv", "@l.csv"}));
    ASSERT_EQ(landing.code, 0) << landing.err;
    // Three crews tie at 0 and go by airspeed, highest first: crew 5 (105), Dvořák (103), Cihla
    // (102).
    EXPECT_EQ(landing.out, QString::fromUtf8("Umist SLnd Jmeno\n1 0 =1+2 <b>bold</b>\n2 0 Dvořák\n3 0 Cihla\n"
                                             "4 20 Chalupa\n5 40 Černý\n"));
    const QStringList csv = fileText(tmp.filePath(QStringLiteral("l.csv"))).split(QStringLiteral("\r\n"));
    EXPECT_EQ(csv.at(0), QStringLiteral("Place,Name,Team,Type,TAS,1st route No.1,1st route No.2,2nd route No.1,"
                                        "2nd route No.2,3rd route No.1,3rd route No.2,4th route No.1,"
                                        "4th route No.2,Total"));
    // Row 4 is Chalupa: TAS 104, RED 0 and 0, GREEN 0 and 20, empty cells for routes 3 and 4,
    // total 20.
    EXPECT_EQ(csv.at(4), QStringLiteral("4,Chalupa,Zlín,,104,0,0,0,20,,,,,20")) << "routes not ticked stay empty";

    // Teams of two: Brno counts Dvořák and the last crew (15 + 0), Zlín 20 + 30.
    const CliRun teams = cli(args({"results", "teams", "DIR", "--routes", "R,G", "--team-size", "2"}));
    ASSERT_EQ(teams.code, 0) << teams.err;
    EXPECT_EQ(teams.out, QString::fromUtf8("Umist SumTrbTeam AK: Jmeno SumTrb, ...\n"
                                           "1 15 Brno: =1+2 <b>bold</b> 0, Dvořák 15\n"
                                           "2 50 Zlín: Chalupa 20, Cihla 30\n"));
    // The --team-size given is stored in the settings as GPocetPosDoDr, and a later run with 3
    // replaces it.
    EXPECT_TRUE(cli(args({"settings", "DIR"})).out.contains(QStringLiteral("GPocetPosDoDr=2")));
    ASSERT_EQ(cli(args({"results", "teams", "DIR", "--routes", "R", "--team-size", "3"})).code, 0);
    EXPECT_TRUE(cli(args({"settings", "DIR"})).out.contains(QStringLiteral("GPocetPosDoDr=3")));
}

TEST_F(ResultsCli, ACrewWithoutALandingLetterIsAWarningAndTheFilesAreWritten)
{
    {
        Competition c;
        ScriptedDialogs dialogs;
        ASSERT_EQ(openCompetition(c, dir, dialogs), OpenOutcome::Opened);
        // Clears the No.2 letter of row 1 (Cihla) on GREEN and saves, so the command line sees a
        // crew without it.
        c.routeCrews(2).setComputed(1, cdsE::AreaLetter(2), QString());
        ASSERT_TRUE(saveCompetition(c, dialogs));
    }
    const CliRun landing = cli(args({"results", "landing", "DIR", "--routes", "R,G", "--csv", "@l.csv"}));
    // Code 3 means the warning names the route and crew while the CSV is still written.
    EXPECT_EQ(landing.code, 3) << landing.err;
    EXPECT_TRUE(landing.err.contains(QStringLiteral("no landing letter"))) << landing.err;
    EXPECT_TRUE(landing.err.contains(QStringLiteral("GREEN: Cihla"))) << landing.err;
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("l.csv"))));
    // The Air BP Trophy leaves the landings out: nothing to tell.
    EXPECT_EQ(cli(args({"results", "trophy", "DIR", "--routes", "R,G"})).code, 0);
}

TEST_F(ResultsCli, BadInputIsRefusedWithAReason)
{
    const struct {
        std::initializer_list<const char*> words;
        int code;
        const char* message;
    } cases[] = {
        {{"results", "individuals", "DIR"}, 1, "Choose the route(s)!"},
        {{"results", "route", "DIR", "BLUE"}, 1, "Insufficient route data!"},
        {{"results", "route", "DIR", "RED", "--category", "seniors"}, 2, "Unknown category seniors"},
        {{"results", "individuals", "DIR", "--routes", "R,X"}, 2, "Unknown route X"},
        {{"results", "teams", "DIR", "--routes", "R", "--team-size", "4"}, 2, "--team-size takes 2 or 3."},
        {{"results", "route", "DIR", "RED", "--csv", "@"}, 1, "is a directory; it was not written."},
        {{"results", "medals", "DIR"}, 2, "results route DIR ROUTE"},
        {{"settings", "DIR", "set", "GPorCisEtG", "1"}, 1, "Wrong route number."},
    };
    for (const auto& k : cases) {
        const CliRun run = cli(args(k.words));
        // Code 2 is for command-line mistakes and code 1 for refusals from the data. The bare "@"
        // points at the temporary folder, which is a directory.
        EXPECT_EQ(run.code, k.code) << k.message << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(k.message))) << run.err.toStdString();
    }
    // A category without the Low Time Crew category is said and ignored.
    const CliRun ignored = cli(args({"results", "route", "DIR", "RED", "--category", "ltc"}));
    EXPECT_EQ(ignored.code, 0);
    EXPECT_TRUE(ignored.err.contains(QStringLiteral("no Low Time Crew category")));
    // Six lines: the header and the five crews, so the category was ignored rather than filtering
    // the list.
    EXPECT_EQ(ignored.out.count(u'\n'), 6);
}

namespace {

// Every file of a directory tree with its contents.
std::map<QString, QByteArray> snapshot(const QString& root)
{
    // Each file path maps to its contents. A file that cannot be read is recorded as "unreadable",
    // so a change in readability also shows.
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files[path] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
    }
    return files;
}

} // namespace

TEST_F(ResultsCli, OutputsNeverReplaceTheCompetitionsFiles)
{
    // A logger file for crew 5 gives the startlist case something to protect; only its name
    // matters, not its content.
    QFile logger(dir + QStringLiteral("RED/05_crew.igc"));
    ASSERT_TRUE(logger.open(QIODevice::WriteOnly));
    logger.write("AXXX\r\n");
    logger.close();
    // The link reaches the competition folder by another path. The "@link/RED/../7TratR.dat" case
    // must still be recognised as a competition file.
    ASSERT_TRUE(QFile::link(dir, tmp.filePath(QStringLiteral("link"))));
    const std::map<QString, QByteArray> before = snapshot(dir);
    const struct {
        QStringList args;
        const char* kind;
    } cases[] = {
        {args({"results", "route", "DIR", "RED", "--csv", "@Rally/7E1R.dat"}), "a table file"},
        {args({"results", "route", "DIR", "RED", "--table", "@Rally/7e1dr.dat"}), "a table file"},
        {args({"results", "route", "DIR", "RED", "--pdf", "@Rally/7GR.dat"}), "the settings file"},
        {args({"results", "individuals", "DIR", "--routes", "R", "--html", "@Rally/7NamesR.dat"}), "a table file"},
        {args({"results", "route", "DIR", "RED", "--csv", "@link/RED/../7TratR.dat"}), "a table file"},
        {args({"report", "startlist", "DIR", "RED", "--pdf", "@Rally/RED/05_crew.igc"}),
         "a logger file of the RED route"},
        {args({"report", "competitors", "DIR", "--pdf", "@Rally/GPS_OUTR.TXT"}), "an exchange file"},
        {args({"evaluate", "DIR", "RED", "--debriefing-pdf", "@Rally/7E1DR.dat"}), "a table file"},
    };
    // Each refusal must exit with code 1, name the kind of file, and leave the snapshot unchanged.
    // The comparison runs after every case, so the first command that writes is the one named.
    for (const auto& c : cases) {
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.code, 1) << c.args.join(u' ').toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.kind))
                    && run.err.contains(QLatin1String("of the competition; an output must not replace it")))
            << run.err.toStdString();
        EXPECT_EQ(snapshot(dir), before) << "a file changed: " << c.args.join(u' ').toStdString();
    }
    // Printed into the competition folder under a name of its own, it is written.
    const CliRun printed = cli(args({"results", "route", "DIR", "RED", "--csv", "@Rally/RED results.csv"}));
    // A new name inside the competition folder is allowed; only the competition's own files are
    // protected.
    EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("RED results.csv")));
}
