// The competitors window's closing steps and the crew import.
#include "crews/competitors.h"

#include "common/codepage.h"
#include "common/text_helpers.h"
#include "data/field_checks.h"

#include "crews_fixture.h"

using namespace rd;

namespace {

// Gives this file's tests their own suite name over the shared fixture.
class Competitors : public CrewsFixture {};

// Names in table row order, with empty names kept so removed and surviving rows can be told apart.
QStringList names(const Competition& c)
{
    QStringList out;
    for (const CrewRecord& r : c.jm.rows())
        out << r.Jmeno;
    return out;
}

} // namespace

// Crews are added from "Crew 100" down to "Crew 001". The zero padding makes the text order match
// the numeric order. Closing keeps 99 and warns once, and the crew dropped is the last by name,
// not the last inserted.
TEST_F(Competitors, AtMost99CrewsKeptByName)
{
    for (int k = 100; k >= 1; --k)
        addCrew(QStringLiteral("Crew %1").arg(k, 3, 10, QLatin1Char('0')), QStringLiteral("OK-%1").arg(k), 100);
    closeCompetitors(c, dialogs);
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning), QStringList{kTooManyCrews});
    EXPECT_EQ(c.jm.rowCount(), 99);
    EXPECT_FALSE(names(c).contains("Crew 100"));
}

// First is a reserve (TAS 0), so closing clears its number 4. Second keeps 7 on route 2, which is
// index 1. The fully empty computed row is removed. The row holding only a registration survives
// as row 2 with an empty name and gets no starting number on any of the four routes.
TEST_F(Competitors, EmptyRowsGoAndReservesHoldNoStartingNumber)
{
    const int first = addCrew("First", "OK-A", 0);
    c.jm.setComputed(first, cdsJm::PorStN(1), 4);
    const int second = addCrew("Second", "OK-B", 100);
    c.jm.setComputed(second, cdsJm::PorStN(2), 7);
    c.jm.insertComputedRow(); // left empty
    const int onlyRegistration = c.jm.insertRow().row;
    c.jm.setComputed(onlyRegistration, cdsJm::Imatr, QStringLiteral("OK-C"));
    closeCompetitors(c, dialogs);
    EXPECT_EQ(names(c), (QStringList{"First", "Second", ""}));
    for (int route = 1; route <= 4; ++route) {
        EXPECT_EQ(crew(2).PorStN[route - 1], 0);
        EXPECT_EQ(crew(first).PorStN[route - 1], 0);
    }
    EXPECT_EQ(crew(second).PorStN[1], 7);
    // Closing also writes the crews file into the competition directory.
    EXPECT_TRUE(QFileInfo::exists(c.dir + "7NamesR.dat"));
}

// Identities are positive and distinct, and they stay the same when a crew is renamed. After A is
// deleted, B moves to row 0 with the same id. A new crew gets an id above B's, so deleted ids are
// not handed out again.
TEST_F(Competitors, EveryCrewHasItsOwnIdentityForGood)
{
    const int a = addCrew("A", "OK-A", 100);
    const int b = addCrew("B", "OK-B", 100);
    EXPECT_GT(crewIdOf(crew(a)), 0);
    EXPECT_NE(crewIdOf(crew(a)), crewIdOf(crew(b)));
    const qint32 idOfB = crewIdOf(crew(b));
    c.jm.setComputed(b, cdsJm::Jmeno, QStringLiteral("B. Corrected"));
    c.jm.deleteRow(a);
    EXPECT_EQ(crewIdOf(crew(0)), idOfB);
    EXPECT_GT(crewIdOf(crew(addCrew("C", "OK-C", 100))), idOfB);
}

// With a single empty row, closing neither removes it nor gives it a starting number.
TEST_F(Competitors, OneCrewIsNeitherCleanedNorNumbered)
{
    c.jm.insertComputedRow();
    closeCompetitors(c, dialogs);
    EXPECT_EQ(c.jm.rowCount(), 1);
    EXPECT_EQ(crew(0).PorStN[0], 0);
}

// Changing starting numbers marks the route crews stale. Closing copies the crews into route 1's
// table by starting number, so B with number 2 sits at index 1, and it clears the flag without any
// dialog. Route 2 has no starting list, so its first row has no name.
TEST_F(Competitors, ChangedCrewsGoIntoTheRoutesWithAStartingList)
{
    const int a = addCrew("A", "OK-A", 100);
    c.jm.setComputed(a, cdsJm::PorStN(1), 1);
    addCrew("B", "OK-B", 90);
    c.jm.setComputed(1, cdsJm::PorStN(1), 2);
    ASSERT_TRUE(c.isStale(Stale::RouteCrews));
    closeCompetitors(c, dialogs);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(c.routeCrews(1)[1].Jmeno, "B");
    EXPECT_EQ(c.routeCrews(2)[0].Jmeno, ""); // no list on route 2 yet
    EXPECT_FALSE(c.isStale(Stale::RouteCrews));
}

// The header line of the good file is skipped and a Dvoji of 1 becomes true. Each bad file must
// bring exactly one message and leave the same two rows, so no line of a refused file is ever
// added. The "many" file holds 98 crews, which with the two already entered would make 100.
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

// A first line counts as a header only when every cell is a column name; either ";" or ","
// separates the cells. "Name Novak" and "Jmenovec" merely begin like a column name, and
// "Name;Team;C152…" has data cells after two names, so each is read as a crew.
TEST_F(Competitors, HeaderRowIsKnownByAllItsColumnNames)
{
    struct Case {
        const char* file;
        QStringList names;
    };
    const Case cases[] = {
        {"Jmeno;AK;Typ;Imatr;PVR;Dvoji\nA;T;C152;OK-A;90;0\n", {"A"}},
        {"name, team, type, registration, TAS, LTC\nA,T,C152,OK-A,90,0\n", {"A"}},
        // A first crew whose name begins like a column's is a crew.
        {"Name Novak;T;C152;OK-A;90;0\nB;T;C172;OK-B;100;0\n", {"Name Novak", "B"}},
        {"Jmenovec;T;C152;OK-A;90;0\n", {"Jmenovec"}},
        {"Name;Team;C152;OK-A;90;0\n", {"Name"}},
    };
    for (const Case& k : cases) {
        // A fresh competition for each case in the same directory, so earlier imports cannot make
        // a crew "already entered".
        Competition fresh;
        fresh.dir = c.dir;
        resetToTemplate(fresh);
        fresh.tablesOpen = true;
        dialogs.messages.clear();
        ASSERT_TRUE(importCrews(fresh, k.file, dialogs)) << k.file << dialogs.texts().join(' ').toStdString();
        EXPECT_EQ(names(fresh), k.names) << k.file;
    }
}

TEST_F(Competitors, ForeignEncodingsAndControlCharactersAreRefusedReadably)
{
    const QString text = QStringLiteral("A;T;C152;OK-A;90;0\n");
    // The ASCII line is turned into UTF-16 by pairing each byte with a zero byte, in either order.
    // bare16 has no byte-order mark, yet it must still be recognised as little-endian.
    QByteArray utf16le("\xFF\xFE", 2), utf16be("\xFE\xFF", 2), bare16;
    for (QChar ch : text) {
        utf16le += char(ch.unicode()) + QByteArray(1, '\0');
        utf16be += QByteArray(1, '\0') + char(ch.unicode());
        bare16 += char(ch.unicode()) + QByteArray(1, '\0');
    }
    struct Case {
        QByteArray file;
        const char* message;
    };
    // Control characters are named by code point and by the field they sit in. The U+009B case
    // gives the character as its UTF-8 bytes. In the TAS case the refused value shows the
    // character as a visible "<U+001B>" marker.
    const Case cases[] = {
        {utf16le, "UTF-16 LE"},
        {utf16be, "UTF-16 BE"},
        {bare16, "UTF-16 LE"},
        {QByteArray("A\x1b[31m;T;C152;OK-A;90;0\n"), "'Jmeno' must not hold control characters (it holds U+001B)"},
        {QByteArray("A;T\x1b;C152;OK-A;90;0\n"), "'AK' must not hold"},
        {QByteArray("A;T;C1\xc2\x9b"
                    "52;OK-A;90;0\n"),
         "'Typ' must not hold control characters (it holds U+009B)"},
        {QByteArray("A;T;C152;OK\x07;90;0\n"), "'Imatr' must not hold"},
        {QByteArray("A;T;C152;OK-A;9\x1b"
                    "0;0\n"),
         "<U+001B>"},
    };
    for (const Case& k : cases) {
        dialogs.messages.clear();
        EXPECT_FALSE(importCrews(c, k.file, dialogs)) << k.message;
        ASSERT_EQ(dialogs.texts().size(), 1) << k.message;
        const QString said = dialogs.texts().front();
        EXPECT_TRUE(said.contains(QLatin1String(k.message))) << said.toStdString();
        // The refusal text itself must hold no control character, so the raw input is never echoed
        // into a dialog.
        EXPECT_TRUE(firstControlCharacter(said).isNull()) << "control byte in: " << said.toStdString();
        EXPECT_EQ(c.jm.rowCount(), 0) << k.message;
    }
}

// The accepted values are 0, 1, kTeamOnlyTas, and the range from kLowestTas to kHighestTas. Each
// refused set returns a message that names the range and leaves the last accepted value,
// kHighestTas, in place.
TEST_F(Competitors, TasIsZeroOrWithinTheFlyingRange)
{
    const int row = addCrew("A", "OK-A", 90);
    for (int tas : {0, 1, kTeamOnlyTas, kLowestTas, 120, kHighestTas})
        EXPECT_EQ(c.jm.set(row, cdsJm::PVR, tas), QString()) << tas;
    for (int tas : {-1, kTeamOnlyTas + 1, kLowestTas - 1, kHighestTas + 1, 2147483647}) {
        const QString refusal = c.jm.set(row, cdsJm::PVR, tas);
        EXPECT_TRUE(refusal.contains(QLatin1String("20 to 300 kt"))) << tas << refusal.toStdString();
        EXPECT_EQ(c.jm[row].PVR, kHighestTas) << tas;
    }
    // setCrew and the import refuse an impossible TAS too. The import names the line and the
    // value.
    CrewChange change;
    change.tas = 2147483647;
    EXPECT_FALSE(setCrew(c, "A", "OK-A", change, dialogs));
    EXPECT_EQ(c.jm[row].PVR, kHighestTas);
    dialogs.messages.clear();
    EXPECT_FALSE(importCrews(c, "B;T;C152;OK-B;15;0\n", dialogs));
    EXPECT_TRUE(dialogs.texts().join(' ').contains(QLatin1String("Line 1: A TAS of 15 kt is not possible")))
        << dialogs.texts().join(' ').toStdString();
}

// readCrewFile reports the encoding, separator and header it detected. Header columns may come in
// any order, may be a subset, or may add a column of their own such as "No.". Missing cells give
// an empty team, quoted cells may hold the separator and doubled quotes, and trailing empty
// columns and blank lines are dropped.
TEST_F(Competitors, CrewFilesAsSpreadsheetsSaveThem)
{
    struct Case {
        const char* what;
        QByteArray file;
        const char* encoding;
        char separator;
        bool header;
        QStringList names;
        QStringList teams;
        QList<int> tas;
    };
    const Case cases[] = {
        {"UTF-8 with BOM, a header in its own order with a column of its own",
         "\xEF\xBB\xBFNo.;TAS;Name;Registration;Team\n1;90;Novák;OK-A;Aeroklub Brno\n2;100;Dvořák;OK-B;\n",
         "UTF-8 with byte-order mark",
         ';',
         true,
         {"Novák", "Dvořák"},
         {"Aeroklub Brno", ""},
         {90, 100}},
        {"Windows-1250, commas, no header",
         toWindows1250(QStringLiteral("Šimůnek,Team,C152,OK-C,95,1\r\n")),
         "Windows-1250",
         ',',
         false,
         {"Šimůnek"},
         {"Team"},
         {95}},
        {"quoted cells holding the separator and a quote",
         "\"Novák, Jan / Král\";\"Club \"\"Sky\"\"\";C152;OK-A;90;0\n",
         "UTF-8",
         ';',
         false,
         {"Novák, Jan / Král"},
         {"Club \"Sky\""},
         {90}},
        {"trailing empty columns and blank lines",
         "A;T;C152;OK-A;90;0;;\n;;;;;;\n\nB;T;C172;OK-B;80;1;;\n",
         "UTF-8",
         ';',
         false,
         {"A", "B"},
         {"T", "T"},
         {90, 80}},
        {"a header of name and TAS only", "Crew,TAS [kt]\nA,90\n", "UTF-8", ',', true, {"A"}, {""}, {90}},
    };
    for (const Case& k : cases) {
        dialogs.messages.clear();
        const auto file = readCrewFile(k.file, dialogs);
        ASSERT_TRUE(file) << k.what << ": " << dialogs.texts().join(' ').toStdString();
        EXPECT_EQ(file->encoding, QLatin1String(k.encoding)) << k.what;
        EXPECT_EQ(file->separator, QLatin1Char(k.separator)) << k.what;
        EXPECT_EQ(file->header, k.header) << k.what;
        Competition fresh;
        fresh.dir = c.dir;
        resetToTemplate(fresh);
        fresh.tablesOpen = true;
        ASSERT_TRUE(importCrews(fresh, k.file, dialogs)) << k.what << ": " << dialogs.texts().join(' ').toStdString();
        EXPECT_EQ(names(fresh), k.names) << k.what;
        for (int row = 0; row < fresh.jm.rowCount(); ++row) {
            EXPECT_EQ(fresh.jm[row].AK, k.teams[row]) << k.what;
            EXPECT_EQ(fresh.jm[row].PVR, k.tas[row]) << k.what;
        }
    }
    dialogs.messages.clear();
    // A row with more cells than the header names is refused, and the message gives both counts
    // and the line.
    EXPECT_FALSE(readCrewFile("Name;TAS\nA;90;extra\n", dialogs));
    EXPECT_EQ(dialogs.texts(), QStringList{"Line 2: the header names 2 columns; this line has 3."});
}

// Replacing matches crews by name and registration. A is in the file, so it is updated from it and
// keeps its starting number. C is added. B is not in the file, so it is deleted only after a
// question that lists B and what it would lose.
TEST_F(Competitors, ReplacingKeepsTheFilesCrewsAndAsksBeforeTheOthersGo)
{
    const int a = addCrew("A", "OK-A", 100);
    c.jm.setComputed(a, cdsJm::PorStN(1), 1);
    const int b = addCrew("B", "OK-B", 90);
    c.jm.setComputed(b, cdsJm::PorStN(1), 2);
    ASSERT_TRUE(closeCompetitors(c, dialogs));
    c.routeCrews(1).setComputed(1, cdsE::TrbFotoCP, 20); // B's penalty
    const QByteArray file = "A;T;C152;OK-A;95;0\nC;T;C172;OK-C;80;0\n";

    dialogs.messages.clear();
    // With no answers scripted, the question is answered no, so nothing changes. Only the crew to
    // be deleted is named in the question.
    EXPECT_FALSE(importCrews(c, file, dialogs, CrewImport::Replace)); // "no"
    ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Question).size(), 1);
    const QString asked = dialogs.texts(ScriptedDialogs::Kind::Question).front();
    EXPECT_TRUE(asked.contains("deletes these 1 crews")) << asked.toStdString();
    EXPECT_TRUE(asked.contains("B (OK-B) with RED route: entered penalties")) << asked.toStdString();
    EXPECT_FALSE(asked.contains("A (OK-A)"));
    EXPECT_EQ(names(c), (QStringList{"A", "B"}));

    // Two questions are answered yes here. Replacing also clears B's penalty from row 1 of route
    // 1, which C now occupies.
    dialogs.answers = {true, true};
    ASSERT_TRUE(importCrews(c, file, dialogs, CrewImport::Replace)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(names(c), (QStringList{"A", "C"}));
    EXPECT_EQ(crew(0).PVR, 95);
    EXPECT_EQ(crew(0).PorStN[0], 1); // A kept its number
    EXPECT_EQ(c.routeCrews(1)[1].TrbFotoCP, 0);

    // Adding the same file again names the crew already entered.
    dialogs.messages.clear();
    // Adding the same file again is refused at its first line, the crew A that is already entered.
    EXPECT_FALSE(importCrews(c, file, dialogs, CrewImport::Add));
    EXPECT_TRUE(dialogs.texts().join(' ').contains("Line 1: the crew A (OK-A) is already entered."));
}
