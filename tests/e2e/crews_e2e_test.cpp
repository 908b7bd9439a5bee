// A competition run through rallydesk-cli from crews to flight plans, and
// the bad input each command must refuse without losing what was stored.
#include "common/day_time.h"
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

// Each test starts from a competition made in a temporary directory and then filled through the
// command line with the crews of crews.csv, the course imported for RED and two settings.
class CrewsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedDialogs dialogs;
        dialogs.inputs.push_back(QStringLiteral("E2E"));
        {
            // Closed before the command lines, which each take the writer lock.
            Competition created;
            ASSERT_TRUE(createCompetition(created, parent.path(), dialogs));
            dir = created.dir;
        }
        // The fixture path is built by joining adjacent string literals at compile time.
        expectDone({"crews", dir, "import", RALLYDESK_FIXTURES "/crews.csv"});
        expectDone({"import-course", dir, RALLYDESK_FIXTURES "/two-routes.txt", "--route", "RED"});
        // GIntSt1 is given in whole minutes here. A value of 0:02:30 is refused later for not
        // being whole minutes.
        expectDone({"settings", dir, "set", "GIntSt1", "0:02:00", "GCasNavic1", "0:30"});
    }
    // Uses EXPECT rather than ASSERT, so a failed command is reported and the test goes on. The
    // run is returned so callers can read its output.
    CliRun expectDone(const QStringList& args)
    {
        const CliRun run = cli(args);
        EXPECT_EQ(run.code, 0) << args.join(' ') << "\n" << run.err;
        return run;
    }
    // The stored tables are read before and after the command. A refusal must exit with 1, name
    // its reason in the standard error and leave the four files byte for byte as they were.
    void expectRefused(const QStringList& args, const char* message)
    {
        const QByteArray before = tables();
        const CliRun run = cli(args);
        EXPECT_EQ(run.code, 1) << args.join(' ');
        EXPECT_TRUE(run.err.contains(QLatin1String(message))) << args.join(' ') << "\n" << run.err;
        EXPECT_EQ(tables(), before) << args.join(' ');
    }
    // The stored crews and wind, to see that a refusal changed nothing.
    QByteArray tables() const
    {
        // A file that cannot be opened adds nothing, so a file absent both before and after
        // compares equal.
        QByteArray all;
        for (const char* file : {"7NamesR.dat", "7VitrR.dat", "7E1R.dat", "7E1DR.dat"}) {
            QFile f(dir + QLatin1String(file));
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }

    // The competition directory lies inside this temporary directory, which is removed with the
    // fixture.
    QTemporaryDir parent;
    QString dir;
};

} // namespace

TEST_F(CrewsEndToEnd, FromCrewsToFlightPlans)
{
    expectDone({"crews", dir, "set", "Eva Nováková", "OK-AKB", "--tas", "95"});
    expectDone({"wind", dir, "RED", "1", "270", "15", "--time-to-sp", "10", "--first-takeoff", "09:00"});
    // The crew set just above is named in --group as name|registration, and the automatic list
    // must show it.
    const CliRun list = expectDone({"startlist", dir, "RED", "--auto", "--group", "Eva Nováková|OK-AKB=1"});
    EXPECT_TRUE(list.out.contains("Eva Nováková")) << list.out;
    expectDone({"wind", dir, "RED", "2", "240", "12"});
    const CliRun table = expectDone({"timetable", dir, "RED"});
    // The timetable reports point rows for 11 crews, and AFLOS_Names ends up with 11 files.
    EXPECT_TRUE(table.out.contains("The rows of the points were made for 11 crews")) << table.out;
    EXPECT_TRUE(table.out.contains("Crew 11 ")) << table.out;
    for (const char* kind : {"startlist", "flightplan-zero", "flightplan-real"}) {
        const QString pdf = parent.filePath(QString::fromLatin1(kind) + ".pdf");
        expectDone({"report", kind, dir, "RED", "--leg-times", "--pdf", pdf});
        EXPECT_GT(QFileInfo(pdf).size(), 1000) << kind;
    }
    expectDone({"report", "flightplan-real", dir, "RED", "--crews", "2,5", "--pdf", parent.filePath("two.pdf")});
    EXPECT_TRUE(QFileInfo::exists(dir + "!Competitors.txt"));
    EXPECT_EQ(QDir(dir + "AFLOS_Names").entryList(QDir::Files).size(), 11);

    Competition c;
    ScriptedDialogs dialogs;
    ASSERT_EQ(openCompetition(c, dir, dialogs), OpenOutcome::Opened);
    EXPECT_FALSE(c.isStale(Stale::Timetable, 1)); // the flags on disk match the tables
    // Reopened from disk, route 1 holds one detail row per crew and course point: 11 times the
    // number of course rows.
    EXPECT_EQ(c.routeDetails(1).rowCount(), 11 * c.courseRowsOf(1).size());
}

TEST_F(CrewsEndToEnd, BadInputIsRefusedAndNothingIsLost)
{
    // Start list and timetable exist before the refusals, so the tables compared by expectRefused
    // hold real content.
    expectDone({"wind", dir, "RED", "1", "270", "15", "--first-takeoff", "09:00"});
    expectDone({"startlist", dir, "RED", "--auto"});
    expectDone({"timetable", dir, "RED"});
    QFile bad(parent.filePath("bad.csv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Five semicolon-separated fields, where six are needed.
    bad.write("A;AK;C152;OK-A;90\n");
    bad.close();
    expectRefused({"crews", dir, "import", bad.fileName()}, "six columns");
    // A wind direction of 400 and a speed of -3 are each refused with the allowed range in the
    // message.
    expectRefused({"wind", dir, "RED", "1", "400", "15"}, "from 0 to 360");
    expectRefused({"wind", dir, "RED", "1", "90", "-3"}, "0 knots or more");
    // A first take-off at 23:55 is stored, but the automatic start list then runs past midnight
    // and is refused. The take-off goes back to 09:00 before the next step.
    expectDone({"wind", dir, "RED", "1", "270", "15", "--first-takeoff", "23:55"});
    expectRefused({"startlist", dir, "RED", "--auto"}, "after midnight");
    expectDone({"wind", dir, "RED", "1", "270", "15", "--first-takeoff", "09:00"});
    expectRefused({"settings", dir, "set", "GIntSt1", "0:02:30"}, "whole minutes");
    expectRefused({"report", "flightplan-real", dir, "BLUE", "--pdf", parent.filePath("x.pdf")}, "no course");

    // Results stored for crew 1; a late crew and a renumbering keep them.
    const auto passageOf = [&](int number) {
        Competition c;
        ScriptedDialogs dialogs;
        EXPECT_EQ(openCompetition(c, dir, dialogs), OpenOutcome::Opened);
        const std::vector<int> rows = c.detailRowsOf(1, number);
        return rows.size() > 3 ? formatHms(c.routeDetails(1)[rows[3]].CasA) : QStringLiteral("(no rows)");
    };
    {
        Competition c;
        ScriptedDialogs dialogs;
        ASSERT_EQ(openCompetition(c, dir, dialogs), OpenOutcome::Opened);
        // set returns an empty text when the value was taken. 9:14:00 goes into crew 1's fourth
        // row so later steps can show whether it survives.
        ASSERT_TRUE(c.routeDetails(1).set(c.detailRowsOf(1, 1)[3], cdsED::CasA, timeFromHms(9, 14, 0)).isEmpty());
        saveAndCloseCompetition(c, dialogs); // the command lines write next
    }
    // The late crew takes start number 12. After the timetable, crew 1 keeps 9:14:00 and crew 12's
    // row holds 0:00:00.
    expectDone({"crews", dir, "set", "Late", "OK-LAT", "--tas", "80", "--route", "RED", "--start", "12"});
    expectDone({"timetable", dir, "RED"});
    EXPECT_EQ(passageOf(1), "9:14:00");
    EXPECT_EQ(passageOf(12), "0:00:00");

    QString first, registration; // the crew with number 1 on RED
    // The list prints one crew per line in semicolon-separated fields. Field 6 must be 1 for the
    // crew wanted, field 0 gives its name and field 3 its registration.
    for (const QString& line : expectDone({"crews", dir, "list"}).out.split('\n'))
        if (line.section(';', 6, 6) == "1") {
            first = line.section(';', 0, 0);
            registration = line.section(';', 3, 3);
        }
    ASSERT_FALSE(first.isEmpty());
    // Number 12 is held by Late and 100 lies outside 1 to 99, so only 20 is taken. After the
    // timetable, the 9:14:00 has moved with the crew from number 1 to 20.
    expectRefused({"crews", dir, "set", first, registration, "--route", "RED", "--start", "12"}, "is held by Late");
    expectRefused({"crews", dir, "set", first, registration, "--route", "RED", "--start", "100"}, "1 to 99");
    expectDone({"crews", dir, "set", first, registration, "--route", "RED", "--start", "20"});
    expectDone({"timetable", dir, "RED"});
    EXPECT_EQ(passageOf(20), "9:14:00");
    EXPECT_EQ(passageOf(1), "(no rows)");

    // Withdrawing or deleting a crew with results asks; the command line refuses without --force.
    expectRefused({"crews", dir, "set", first, registration, "--route", "RED", "--start", "0"}, "passage times");
    expectRefused({"crews", dir, "set", first, registration, "--tas", "0"}, "passage times");
    expectRefused({"crews", dir, "delete", first, registration}, "passage times");
    // With --force the crew and its results go. A second delete finds no such crew, and number 20
    // has no rows left.
    expectDone({"crews", dir, "delete", first, registration, "--force"});
    expectRefused({"crews", dir, "delete", first, registration}, "There is no crew");
    EXPECT_EQ(passageOf(20), "(no rows)");
}

TEST_F(CrewsEndToEnd, StartingListsBeforeTheCourse)
{
    expectDone({"settings", dir, "set", "GIntSt3", "0:02:00"});
    // BLUE has no course, yet the automatic start list still succeeds and lists crews, with a note
    // on standard error. The manual list says nothing of the course.
    const CliRun automatic = expectDone({"startlist", dir, "BLUE", "--auto"});
    EXPECT_TRUE(automatic.err.contains("The BLUE route has no course yet")) << automatic.err;
    EXPECT_TRUE(automatic.out.contains("Petr Novák")) << automatic.out;
    const QString pdf = parent.filePath("blue.pdf");
    expectDone({"report", "startlist", dir, "BLUE", "--pdf", pdf});
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    const CliRun manual = expectDone({"startlist", dir, "BLUE", "--manual"});
    EXPECT_FALSE(manual.err.contains("course")) << manual.err;
}

TEST_F(CrewsEndToEnd, NamesAndFilesReachTheTerminalAsText)
{
    // The file starts with the UTF-16 little-endian byte order mark FF FE, and each byte of the
    // ASCII line is followed by a zero byte, as that encoding stores ASCII.
    QFile utf16(parent.filePath("crews16.csv"));
    ASSERT_TRUE(utf16.open(QIODevice::WriteOnly));
    utf16.write(QByteArray("\xFF\xFE", 2));
    for (char ch : QByteArray("A;T;C152;OK-Z;90;0\r\n"))
        utf16.write(QByteArray(1, ch) + QByteArray(1, '\0'));
    utf16.close();
    expectRefused({"crews", dir, "import", utf16.fileName()}, "UTF-16 LE");
    // A name holding an escape sequence is refused, and a speed of 2147483647, the largest int,
    // falls outside 20 to 300.
    expectRefused({"crews", dir, "set", QStringLiteral("Evil\x1b[2J"), "OK-E", "--tas", "90"},
                  "must not hold control characters");
    expectRefused({"crews", dir, "set", "Fast", "OK-F", "--tas", "2147483647"}, "a crew flies at 20 to 300 kt");
    // The refusal messages for the UTF-16 file and the escape name must not echo a zero byte or an
    // escape back to the terminal, and the crew list must hold no escape either.
    for (const QStringList& args : {QStringList{"crews", dir, "import", utf16.fileName()},
                                    QStringList{"crews", dir, "set", QStringLiteral("Evil\x1b[2J"), "OK-E"}}) {
        const CliRun run = cli(args);
        EXPECT_FALSE(run.err.contains(QChar(0))) << run.err;
        EXPECT_FALSE(run.err.contains(QChar(0x1b))) << run.err;
    }
    const CliRun list = expectDone({"crews", dir, "list"});
    EXPECT_FALSE(list.out.contains(QChar(0x1b)));
}
