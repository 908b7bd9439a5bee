// Crews into the route tables by their starting numbers, and the heading copy.
#include "crews/route_tables.h"

#include "crews_fixture.h"

using namespace rd;

namespace {

class RouteTables : public CrewsFixture {
protected:
    int numbered(const QString& name, int number, int tas = 100)
    {
        const int row = addCrew(name, "OK-" + name, tas);
        c.jm.set(row, cdsJm::PorStN(1), number);
        return row;
    }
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
    while (crews.rowCount() > 50)
        crews.deleteRow(crews.rowCount() - 1);
    numbered("C", 70);
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    EXPECT_EQ(crews.rowCount(), 99);
    EXPECT_EQ(nameOnRow(70), "C");
}

TEST_F(RouteTables, NumbersHeldTwiceOrMissingAreRefusedByName)
{
    numbered("A", 1);
    numbered("B", 1);
    numbered("C", 0);
    numbered("D", 2, 0);
    EXPECT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Refused);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("Starting number 1 is held by A, B."));
    EXPECT_TRUE(dialogs.texts()[0].contains("No starting number: C."));
    EXPECT_EQ(nameOnRow(1), "");
}

TEST_F(RouteTables, ARowWithResultsIsGivenToAnotherCrewOnlyWhenConfirmed)
{
    const int a = numbered("A", 1);
    ASSERT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    c.routeCrews(1).set(0, cdsE::TrbZn, 50);
    c.jm.deleteRow(a);
    numbered("B", 1);
    EXPECT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Refused);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Question).front().contains("1 (A, now B): entered penalties"));
    EXPECT_EQ(nameOnRow(1), "A");
    dialogs.answers.push_back(true);
    EXPECT_EQ(DoplnDoExN(c, 1, dialogs), CrewTransfer::Done);
    EXPECT_EQ(nameOnRow(1), "B");
}

TEST_F(RouteTables, HeadingsGoIntoCrewsAndCourseOnlyWhenTheyHoldMoreThanOneRow)
{
    addCrew("A", "OK-A", 100);
    addCourse(1, {{1, 0, "T/O"}});
    c.settings.GNazev = QStringLiteral("Rally");
    c.settings.GDekl = 4;
    c.settings.GZmJmDoEx = true;
    DoplnDoEx(c, dialogs);
    EXPECT_EQ(c.routeCrews(3)[98].heading.Nazev, "Rally");
    EXPECT_EQ(c.routeCrews(3)[98].Dekl, 4);
    EXPECT_NE(c.jm[0].heading.Nazev, "Rally");
    EXPECT_NE(c.trat[0].heading.Nazev, "Rally");
    EXPECT_FALSE(c.settings.GZmJmDoEx);
    addCrew("B", "OK-B", 100);
    addCourse(1, {{1, 0, "T/O"}});
    DoplnDoEx(c, dialogs);
    EXPECT_EQ(c.jm[0].heading.Nazev, "Rally");
    EXPECT_EQ(c.trat[0].heading.Nazev, "Rally");
}
