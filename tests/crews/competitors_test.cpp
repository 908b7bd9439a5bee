// The competitors window's closing steps and the crew import.
#include "crews/competitors.h"

#include "crews_fixture.h"

using namespace rd;

namespace {

class Competitors : public CrewsFixture {};

QStringList names(const Competition& c)
{
    QStringList out;
    for (const CrewRecord& r : c.jm.rows())
        out << r.Jmeno;
    return out;
}

} // namespace

TEST_F(Competitors, AtMost99CrewsKeptByName)
{
    for (int k = 100; k >= 1; --k)
        addCrew(QStringLiteral("Crew %1").arg(k, 3, 10, QLatin1Char('0')), QStringLiteral("OK-%1").arg(k), 100);
    closeCompetitors(c, dialogs);
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning), QStringList{kTooManyCrews});
    EXPECT_EQ(c.jm.rowCount(), 99);
    EXPECT_FALSE(names(c).contains("Crew 100"));
}

TEST_F(Competitors, EmptyRowsGoAndReservesHoldNoStartingNumber)
{
    const int first = addCrew("First", "OK-A", 0);
    c.jm.set(first, cdsJm::PorStN(1), 4);
    const int second = addCrew("Second", "OK-B", 100);
    c.jm.set(second, cdsJm::PorStN(2), 7);
    c.jm.insertRow(); // left empty
    const int onlyRegistration = c.jm.insertRow().row;
    c.jm.set(onlyRegistration, cdsJm::Imatr, QStringLiteral("OK-C"));
    closeCompetitors(c, dialogs);
    EXPECT_EQ(names(c), (QStringList{"First", "Second", ""}));
    for (int route = 1; route <= 4; ++route) {
        EXPECT_EQ(crew(2).PorStN[route - 1], 0);
        EXPECT_EQ(crew(first).PorStN[route - 1], 0);
    }
    EXPECT_EQ(crew(second).PorStN[1], 7);
    EXPECT_TRUE(QFileInfo::exists(c.dir + "7NamesR.dat"));
}

TEST_F(Competitors, EveryCrewHasItsOwnIdentityForGood)
{
    const int a = addCrew("A", "OK-A", 100);
    const int b = addCrew("B", "OK-B", 100);
    EXPECT_GT(crewIdOf(crew(a)), 0);
    EXPECT_NE(crewIdOf(crew(a)), crewIdOf(crew(b)));
    const qint32 idOfB = crewIdOf(crew(b));
    c.jm.set(b, cdsJm::Jmeno, QStringLiteral("B. Corrected"));
    c.jm.deleteRow(a);
    EXPECT_EQ(crewIdOf(crew(0)), idOfB);
    EXPECT_GT(crewIdOf(crew(addCrew("C", "OK-C", 100))), idOfB);
}

TEST_F(Competitors, OneCrewIsNeitherCleanedNorNumbered)
{
    c.jm.insertRow();
    closeCompetitors(c, dialogs);
    EXPECT_EQ(c.jm.rowCount(), 1);
    EXPECT_EQ(crew(0).PorStN[0], 0);
}

TEST_F(Competitors, ChangedCrewsGoIntoTheRoutesWithAStartingList)
{
    const int a = addCrew("A", "OK-A", 100);
    c.jm.set(a, cdsJm::PorStN(1), 1);
    addCrew("B", "OK-B", 90);
    c.jm.set(1, cdsJm::PorStN(1), 2);
    ASSERT_TRUE(c.settings.GZmJmDoEx);
    closeCompetitors(c, dialogs);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(c.routeCrews(1)[1].Jmeno, "B");
    EXPECT_EQ(c.routeCrews(2)[0].Jmeno, ""); // no list on route 2 yet
    EXPECT_FALSE(c.settings.GZmJmDoEx);
}

TEST_F(Competitors, ImportTakesWholeFilesOnly)
{
    const QByteArray good = "Jmeno;AK;Typ;Imatr;PVR;Dvoji\nNovák;AK;C152;OK-AKB;90;0\nDvořák;AK;C172;OK-NKL;100;1\n";
    ASSERT_TRUE(importCrews(c, good, dialogs));
    EXPECT_EQ(names(c), (QStringList{QString::fromUtf8("Novák"), QString::fromUtf8("Dvořák")}));
    EXPECT_TRUE(crew(1).Dvoji);

    QByteArray many;
    for (int k = 0; k < 98; ++k)
        many += QByteArray("C") + QByteArray::number(k) + ";;;R" + QByteArray::number(k) + ";90;0\n";
    struct Case {
        const char* what;
        QByteArray file;
        const char* message;
    };
    const Case cases[] = {
        {"missing column", "A;AK;C152;OK-A;90\n", "six columns"},
        {"TAS not a number", "A;AK;C152;OK-A;fast;0\n", "is not a whole number"},
        {"negative TAS", "A;AK;C152;OK-A;-5;0\n", "is not a whole number"},
        {"long name", "A;AK;C152;OK-A;90;0\n" + QByteArray(60, 'N') + ";AK;C152;OK-B;90;0\n", "Line 2"},
        {"same crew twice", "A;AK;C152;OK-A;90;0\nA;AK;C152;OK-A;90;0\n", "already entered"},
        {"more than 99", many, "At the maximum 99 crews!"},
    };
    for (const Case& k : cases) {
        dialogs.messages.clear();
        EXPECT_FALSE(importCrews(c, k.file, dialogs)) << k.what;
        ASSERT_EQ(dialogs.texts().size(), 1) << k.what;
        EXPECT_TRUE(dialogs.texts().front().contains(QLatin1String(k.message)))
            << k.what << ": " << dialogs.texts().front().toStdString();
        EXPECT_EQ(c.jm.rowCount(), 2) << k.what;
    }
}
