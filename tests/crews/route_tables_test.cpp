// Crews into the route tables by their starting numbers, and the heading copy.
#include "crews/logger_file_moves.h"
#include "crews/route_tables.h"

#include "crews_fixture.h"

#include <QFile>
#include <QFileInfo>

using namespace rd;

namespace {

class RouteTables : public CrewsFixture {
protected:
    // Adds a crew registered as OK- plus its name, sets its PorStN(1) to number and returns its
    // row in the crew list.
    int numbered(const QString& name, int number, int tas = 100)
    {
        const int row = addCrew(name, "OK-" + name, tas);
        c.jm.setComputed(row, cdsJm::PorStN(1), number);
        return row;
    }
    // Finds the first row of route table 1 with that PorSt; the marker "(no row)" tells a missing
    // row apart from an existing empty one, whose name is "".
    QString nameOnRow(int porSt) const
    {
        for (const RouteCrewRecord& r : c.routeCrews(1).rows())
            if (r.PorSt == porSt)
                return r.Jmeno;
        return QStringLiteral("(no row)");
    }
};

} // namespace

TEST_F(RouteTables, EveryCrewGoesToTheRowOfItsNumber)
{
    // Number 4 is skipped to show that its row is still there, only empty.
    for (int number : {1, 2, 3, 5, 6})
        numbered(QStringLiteral("C%1").arg(number), number);
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    for (int number : {1, 2, 3, 5, 6})
        EXPECT_EQ(nameOnRow(number), QStringLiteral("C%1").arg(number));
    EXPECT_EQ(nameOnRow(4), "");
    EXPECT_TRUE(QFileInfo::exists(c.dir + "7E1R.dat"));
}

TEST_F(RouteTables, AShortTableGetsItsMissingRows)
{
    auto& crews = c.routeCrews(1);
    // The table is cut to 50 rows from the end; a crew on 70 makes the transfer grow it to 99, so
    // row 70 exists to take it.
    while (crews.rowCount() > 50)
        crews.deleteRow(crews.rowCount() - 1);
    numbered("C", 70);
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    EXPECT_EQ(crews.rowCount(), 99);
    EXPECT_EQ(nameOnRow(70), "C");
}

TEST_F(RouteTables, NumbersHeldTwiceOrAbove99AreRefusedByName)
{
    // Worked through: A and B share 1 and D's 120 is above 99, so the transfer refuses and names
    // them; C's 0 keeps it off the route without being reported.
    numbered("A", 1);
    numbered("B", 1);
    numbered("C", 0); // not on the route
    numbered("D", 120);
    EXPECT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Refused);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("Starting number 1 is held by A, B."));
    EXPECT_TRUE(dialogs.texts()[0].contains("Starting numbers above 99: D (120)."));
    EXPECT_FALSE(dialogs.texts()[0].contains("No starting number"));
    // A refusal writes nothing, so row 1 stays empty.
    EXPECT_EQ(nameOnRow(1), "");
}

// The crews A, B, C on 1, 2, 3 with a passage time each, and an entry of the judges for A.
class FlownRoute : public RouteTables {
protected:
    void SetUp() override
    {
        RouteTables::SetUp();
        for (const char* name : {"A", "B", "C"})
            crews.push_back(numbered(name, int(crews.size()) + 1));
        addRouteOfLegs(1, {{20.0, 90}});
        ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
        for (int number = 1; number <= 3; ++number) {
            for (int k = 0; k < 2; ++k) {
                const int row = c.routeDetails(1).insertRow().row;
                c.routeDetails(1).setComputed(row, cdsED::PorSt, number);
                c.routeDetails(1).setComputed(row, cdsED::CisUs, k);
                // Each time carries its crew's number and passage index, so moved rows can be
                // traced back.
                c.routeDetails(1).setComputed(row, cdsED::CasA, hm(10, number, k));
            }
        }
        // The value 50 marks A's row, so the tests can see where that row ends up.
        c.routeCrews(1).setComputed(rowOf(1), cdsE::TrbZn, 50);
        dialogs.messages.clear();
    }
    int rowOf(int number) const
    {
        for (int row = 0; row < c.routeCrews(1).rowCount(); ++row)
            if (c.routeCrews(1)[row].PorSt == number)
                return row;
        return -1;
    }
    // "10:0n:0k" of the passages stored under a number.
    QStringList passages(int number) const
    {
        QStringList times;
        for (int row : c.detailRowsOf(1, number))
            times << formatHms(c.routeDetails(1)[row].CasA);
        return times;
    }
    // Rows of A, B and C in the crew list, in that order.
    std::vector<int> crews;
};

TEST_F(FlownRoute, RowsFollowTheirCrewsWhenTheNumbersChange)
{
    // Worked through: A goes from 1 to 3, C from 3 to 1 and B from 2 to 11; each crew's row, its
    // 50 and its passages move with it, and row 2 is left empty.
    c.jm.setComputed(crews[0], cdsJm::PorStN(1), 3); // A and C swap
    c.jm.setComputed(crews[2], cdsJm::PorStN(1), 1);
    c.jm.setComputed(crews[1], cdsJm::PorStN(1), 11); // B renumbered
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(nameOnRow(3), "A");
    EXPECT_EQ(c.routeCrews(1)[rowOf(3)].TrbZn, 50);
    EXPECT_EQ(passages(3), (QStringList{"10:01:00", "10:01:01"}));
    EXPECT_EQ(nameOnRow(1), "C");
    EXPECT_EQ(c.routeCrews(1)[rowOf(1)].TrbZn, 0);
    EXPECT_EQ(passages(1), (QStringList{"10:03:00", "10:03:01"}));
    EXPECT_EQ(nameOnRow(11), "B");
    EXPECT_EQ(passages(11), (QStringList{"10:02:00", "10:02:01"}));
    EXPECT_EQ(nameOnRow(2), "");
    EXPECT_TRUE(passages(2).isEmpty());
    // Every row of a crew keeps its identity, so a second run moves nothing.
    EXPECT_EQ(crewIdOf(c.routeCrews(1)[rowOf(3)]), crewIdOf(c.jm[crews[0]]));
    // The revision stays the same only if the second run wrote nothing.
    const auto before = c.routeCrews(1).revision();
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    EXPECT_EQ(c.routeCrews(1).revision(), before);
}

TEST_F(FlownRoute, ACrewLeavingTheRouteIsAskedForByNameAndNoOtherRowChanges)
{
    // Deleting A shifts the crew list up, so B is now row 0.
    c.jm.deleteRow(crews[0]);
    c.jm.setComputed(0, cdsJm::PorStN(1), 0); // B withdraws: it has passage times too
    // With no answer queued the question gets no, and the transfer stops with nothing changed.
    EXPECT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Refused);
    const QStringList asked = dialogs.texts(ScriptedDialogs::Kind::Question);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("1 (A): passage times and findings, entered penalties"));
    EXPECT_TRUE(asked[0].contains("2 (B): passage times and findings"));
    EXPECT_FALSE(asked[0].contains("(C)"));
    EXPECT_EQ(nameOnRow(1), "A"); // "no" keeps everything
    EXPECT_EQ(passages(1).size(), 2);

    // Answered yes, the rows of A and B lose the name, the 50, the Tisk flag and their passages; C
    // is untouched.
    dialogs.answers.push_back(true);
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    EXPECT_EQ(nameOnRow(1), "");
    EXPECT_EQ(c.routeCrews(1)[rowOf(1)].TrbZn, 0);
    EXPECT_FALSE(c.routeCrews(1)[rowOf(1)].Tisk);
    EXPECT_TRUE(passages(1).isEmpty());
    EXPECT_TRUE(passages(2).isEmpty());
    EXPECT_EQ(nameOnRow(3), "C");
    EXPECT_EQ(passages(3).size(), 2);
}

TEST_F(FlownRoute, DetailRowsOfANumberWithoutACrewRowGo)
{
    // A detail row whose number is not set belongs to no crew row; with a yes queued it is removed
    // and A's passages stay.
    const int row = c.routeDetails(1).insertComputedRow();
    c.routeDetails(1).setComputed(row, cdsED::CasA, hm(9, 0));
    dialogs.answers.push_back(true);
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    EXPECT_TRUE(passages(0).isEmpty());
    EXPECT_EQ(passages(1).size(), 2);
}

TEST_F(FlownRoute, CorrectionsOfACrewAreCopiedWithoutAQuestion)
{
    // Name, registration and PVR changes reach the route row without a question, and the row keeps
    // its 50.
    c.jm.setComputed(crews[0], cdsJm::Jmeno, QStringLiteral("A. Novak"));
    c.jm.setComputed(crews[0], cdsJm::Imatr, QStringLiteral("OK-XYZ"));
    c.jm.setComputed(crews[0], cdsJm::PVR, 110);
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(nameOnRow(1), "A. Novak");
    EXPECT_EQ(c.routeCrews(1)[rowOf(1)].Imatr, "OK-XYZ");
    EXPECT_EQ(c.routeCrews(1)[rowOf(1)].PVR, 110);
    EXPECT_EQ(c.routeCrews(1)[rowOf(1)].TrbZn, 50);
}

TEST_F(FlownRoute, RowsWrittenBeforeCrewsHadIdentitiesAreAdoptedByNameAndRegistration)
{
    // With every CrewId zeroed, A renumbered to 7 is still matched by name and registration, so
    // its 50 and its passages follow.
    for (int row = 0; row < c.routeCrews(1).rowCount(); ++row)
        c.routeCrews(1).setComputed(row, cdsE::CrewId, 0);
    c.jm.setComputed(crews[0], cdsJm::PorStN(1), 7);
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(nameOnRow(7), "A");
    EXPECT_EQ(c.routeCrews(1)[rowOf(7)].TrbZn, 50);
    EXPECT_EQ(passages(7).size(), 2);
}

TEST_F(FlownRoute, LoggerFilesFollowTheirCrews)
{
    const QDir red(c.dir + "RED");
    // Each file holds its own name at creation, so after the moves its content tells where it came
    // from.
    const auto touch = [&](const QString& name) {
        QFile file(red.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    };
    const auto content = [&](const QString& name) {
        QFile file(red.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(none)");
    };
    // The names cover a two-digit prefix with '_' or a space, an unpadded prefix as in 2b.igc, a
    // name without a number, and 11_old.igc on a number no crew holds.
    for (const char* name : {"01_a.igc", "01_a.log", "01_a_evaluation.log", "01_a_times.kml", "03 c.gac", "2b.igc", "RED.kml", "11_old.igc"})
        touch(QString::fromLatin1(name));

    c.jm.setComputed(crews[0], cdsJm::PorStN(1), 3); // A and C swap
    c.jm.setComputed(crews[2], cdsJm::PorStN(1), 1);
    c.jm.setComputed(crews[1], cdsJm::PorStN(1), 11); // B onto a number whose file belongs to nobody
    dialogs.answers.push_back(true);
    // Worked through: A's four 01_a files become 03_a, C's 03 c.gac becomes 01 c.gac with its
    // space kept, 2b.igc becomes 11b.igc, RED.kml stays, and after one question naming it,
    // 11_old.igc goes to kLeftTheRouteFolder.
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Question).size(), 1);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Question)[0].contains("11_old.igc"));
    EXPECT_EQ(content("03_a.igc"), "01_a.igc");
    EXPECT_EQ(content("03_a.log"), "01_a.log");
    EXPECT_EQ(content("03_a_times.kml"), "01_a_times.kml");
    EXPECT_EQ(content("03_a_evaluation.log"), "01_a_evaluation.log");
    EXPECT_EQ(content("01 c.gac"), "03 c.gac");
    EXPECT_EQ(content("11b.igc"), "2b.igc");
    EXPECT_EQ(content("RED.kml"), "RED.kml");
    EXPECT_EQ(content(kLeftTheRouteFolder + "/11_old.igc"), "11_old.igc");
    EXPECT_FALSE(QFileInfo::exists(red.filePath("11_old.igc")));

    // A crew that leaves takes its files out of reach of the next holder of its number.
    dialogs.answers.push_back(true);
    c.jm.setComputed(crews[2], cdsJm::PorStN(1), 0);
    // C leaving moves its 01 c.gac away, so the next crew on 1 does not find it.
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    EXPECT_EQ(content(kLeftTheRouteFolder + "/01 c.gac"), "03 c.gac");
    EXPECT_FALSE(QFileInfo::exists(red.filePath("01 c.gac")));
}

TEST_F(RouteTables, HeadingsGoIntoCrewsAndCourseOnlyWhenTheyHoldMoreThanOneRow)
{
    addCrew("A", "OK-A", 100);
    // With one crew and one course row, the headings reach row 98 of route table 3 but not the
    // crew list or the course.
    addCourse(1, {{1, 0, "T/O"}});
    c.settings.GNazev = QStringLiteral("Rally");
    c.settings.GDekl = 4;
    // The route crews are marked stale, so the copy can be seen to clear the mark.
    c.markStale(Stale::RouteCrews);
    DoplnDoEx(c, dialogs);
    EXPECT_EQ(c.routeCrews(3)[98].heading.Nazev, "Rally");
    EXPECT_EQ(c.routeCrews(3)[98].Dekl, 4);
    EXPECT_NE(c.jm[0].heading.Nazev, "Rally");
    EXPECT_NE(c.trat[0].heading.Nazev, "Rally");
    EXPECT_FALSE(c.isStale(Stale::RouteCrews));
    // A second crew and course row make each table hold more than one row, and now both get the
    // headings.
    addCrew("B", "OK-B", 100);
    addCourse(1, {{1, 0, "T/O"}});
    DoplnDoEx(c, dialogs);
    EXPECT_EQ(c.jm[0].heading.Nazev, "Rally");
    EXPECT_EQ(c.trat[0].heading.Nazev, "Rally");
}
