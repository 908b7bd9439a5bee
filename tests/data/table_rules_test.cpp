/*
 * Tests the rules a Competition applies when its tables are edited: which stale flags each change
 * raises, when a showing window stops rows from being inserted, how out-of-range values are
 * refused, how rows sort, and how subscribers hear of changes. Further tests cover when tables are
 * saved to disk and how an abandoned BulkEdit rolls every edit back. Each test builds its own
 * Competition and reads the outcome through isStale, row values and callbacks.
 */
#include "data/bulk_edit.h"
#include "data/competition.h"
#include "data/competition_store.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Appends a crew row and sets its PVR through setComputed, but only when pvr is positive. If
// insertRow refuses, it returns row -1; then no value is set and -1 goes back to the caller.
int addCrew(Competition& c, int pvr)
{
    const int row = c.jm.insertRow().row;
    if (row >= 0 && pvr > 0)
        c.jm.setComputed(row, cdsJm::PVR, pvr);
    return row;
}

// True when any route from 1 to kRouteCount carries the flag.
bool anyOf(const Competition& c, Stale what)
{
    for (int route = 1; route <= kRouteCount; ++route)
        if (c.isStale(what, route))
            return true;
    return false;
}

} // namespace

// A crew with PVR 0 takes part in no route, so PocetZav stays 0. Setting PVR to 90 then reports
// one crew through crewCountChanged and marks the timetables. The insert alone already marks wind
// on routes 1 and 4, and the new row's heading takes the competition name from settings.
TEST(TableRules, NewCrewTakesNoPartUntilItsAirspeedIsEntered)
{
    Competition c;
    int shown = -1;
    c.crewCountChanged = [&](int n) { shown = n; };
    c.settings.GNazev = QStringLiteral("Rally Cup");
    const int row = addCrew(c, 0);
    EXPECT_EQ(c.jm[row].PVR, 0);
    EXPECT_EQ(c.jm[row].heading.Nazev, QStringLiteral("Rally Cup"));
    EXPECT_TRUE(c.isStale(Stale::Wind, 1) && c.isStale(Stale::Wind, 4));
    EXPECT_EQ(c.PocetZav(), 0);

    c.jm.setComputed(row, cdsJm::PVR, 90);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(c.isStale(Stale::Timetable, 1) && c.isStale(Stale::Timetable, 4));
}

// While a WindowShowing for the starting list lives, insertRow refuses with row -1 and adds
// nothing. Leaving the scope ends the refusal, and the next insert gets row 0.
TEST(TableRules, CrewCannotBeAddedWhileAStartingListIsShowing)
{
    Competition c;
    {
        WindowShowing list(c, ShowingWindow::StartingList);
        EXPECT_EQ(c.jm.insertRow().row, -1);
        EXPECT_EQ(c.jm.rowCount(), 0);
    }
    EXPECT_EQ(c.jm.insertRow().row, 0);
}

TEST(TableRules, CrewEditsRaiseTheFlagsOfTheirInputs)
{
    Competition c;
    const int row = addCrew(c, 0);
    // Resetting settings here starts from no raised flags, which the false checks that follow rely
    // on.
    c.settings = Settings{};
    // CasStN(3) is route 3's field, so only route 3's timetable is marked, not routes 1, 2 or 4.
    c.jm.setComputed(row, cdsJm::CasStN(3), 0.5);
    EXPECT_TRUE(c.isStale(Stale::Timetable, 3));
    EXPECT_FALSE(c.isStale(Stale::Timetable, 1) || c.isStale(Stale::Timetable, 2) || c.isStale(Stale::Timetable, 4));
    EXPECT_FALSE(c.isStale(Stale::RouteCrews));
    // A registration edit marks the route crew lists rather than a timetable.
    c.jm.setComputed(row, cdsJm::Imatr, QStringLiteral("OK-ABC"));
    EXPECT_TRUE(c.isStale(Stale::RouteCrews));
    // The working copies of the listed route raise nothing.
    c.settings = Settings{};
    c.jm.setComputed(row, cdsJm::CasSt, 0.25);
    EXPECT_FALSE(anyOf(c, Stale::Timetable));
}

TEST(TableRules, DeletingTheLastCrewMarksEveryRouteTimetable)
{
    Competition c;
    addCrew(c, 80);
    c.settings = Settings{};
    // Deleting the crew, here the last one, marks the timetable of every route from 1 to
    // kRouteCount.
    c.jm.deleteRow(0);
    EXPECT_EQ(c.jm.rowCount(), 0);
    for (int route = 1; route <= kRouteCount; ++route)
        EXPECT_TRUE(c.isStale(Stale::Timetable, route));
}

TEST(TableRules, MapValuesWinOverComputedOnes)
{
    Competition c;
    c.settings.GCisEt = 2;
    const int row = c.trat.insertRow().row;
    EXPECT_TRUE(c.trat[row].MerenyCP && c.trat[row].Pl);
    c.trat.setComputed(row, cdsTrat::DelkaUs, 12.5);
    c.trat.setComputed(row, cdsTrat::TUZ, 87);
    struct Case {
        double mapDistance;
        int mapTrack;
        double distance;
        int track;
    } cases[] = {{0, 0, 12.5, 87}, {13.1, 1, 13.1, 1}, {0, 275, 12.5, 275}};
    for (const Case& k : cases) {
        c.trat.setComputed(row, cdsTrat::DelkaUsMap, k.mapDistance);
        c.trat.setComputed(row, cdsTrat::TUZMap, k.mapTrack);
        EXPECT_DOUBLE_EQ(c.trat[row].DelkaUsOK, k.distance);
        EXPECT_EQ(c.trat[row].TUZ_OK, k.track);
    }
    EXPECT_EQ(c.trat[row].CisEt, 2);
    EXPECT_TRUE(c.isStale(Stale::Course, 2));
}

TEST(TableRules, ImportKeepsTheRouteItWrote)
{
    Competition c;
    c.settings.GCisEt = 1;
    // While ImportingCourse lives, the CisEt written by the import stays 4 instead of taking the
    // current route 1, and a later edit of that row marks route 4.
    ImportingCourse importing(c);
    const int row = c.trat.insertRow().row;
    c.trat.setComputed(row, cdsTrat::CisEt, 4);
    c.trat.setComputed(row, cdsTrat::Latit, 50.5);
    EXPECT_EQ(c.trat[row].CisEt, 4);
    EXPECT_TRUE(c.isStale(Stale::Course, 4)) << "the route whose row changed is marked";
}

TEST(TableRules, ValidityMarksRaiseTheirOwnFlag)
{
    Competition c;
    c.settings.GCisEt = 3;
    const int row = c.trat.insertRow().row;
    // The reset after the insert leaves only the flags of the Pl edit. GCisEt is set again because
    // the reset clears it too.
    c.settings = Settings{};
    c.settings.GCisEt = 3;
    // Pl, the validity mark, raises CourseMarks for route 3 and no Course flag on any route.
    c.trat.setComputed(row, cdsTrat::Pl, false);
    EXPECT_TRUE(c.isStale(Stale::CourseMarks, 3));
    EXPECT_FALSE(anyOf(c, Stale::Course));
}

// Each refused setValue returns a message naming the field and leaves the stored value as it was.
// A latitude of 85.0 passes while 85.5 does not, so the limit lies between the two.
TEST(TableRules, ValueOutOfRangeIsRefusedAndNothingChanges)
{
    Competition c;
    const int row = c.trat.insertRow().row;
    c.settings = Settings{};
    struct Case {
        const char* field;
        QVariant value;
    } cases[] = {{"Latit", 85.5},
                 {"Long", -180.0},
                 {"CisUs", 31},
                 {"CisUs", 70000},
                 {"AzimBr", 361},
                 {"TUZMap", 400},
                 {"DelkaUsMap", 99.5},
                 {"Latit", qQNaN()},
                 {"LatitKruz", -91},
                 {"ZadanaVyskaMin", 10001},
                 {"Misto", QStringLiteral("TOOLONG")}};
    for (const Case& k : cases) {
        const FieldDef& field = c.trat.schema().field(QString::fromLatin1(k.field));
        const QVariant before = c.trat.value(row, field);
        const QString refusal = c.trat.setValue(row, field, k.value);
        EXPECT_TRUE(refusal.contains(QString::fromLatin1(k.field))) << refusal.toStdString();
        EXPECT_EQ(c.trat.value(row, field), before) << k.field;
    }
    // Refused edits raise no course flag either.
    EXPECT_FALSE(anyOf(c, Stale::Course));
    EXPECT_TRUE(c.trat.set(row, cdsTrat::Latit, 85.0).isEmpty());
    // A value beyond the field's type is refused, never wrapped.
    EXPECT_FALSE(c.trat.set(row, cdsTrat::CisMi, 65537).isEmpty());
    // The refused value leaves CisMi at the 0 of a new row.
    EXPECT_EQ(c.trat[row].CisMi, 0);
}

// While their windows show, the windows that own rows of the course, wind or route details cancel
// appends to those tables.
TEST(TableRules, NewRowsThatWindowsOwnAreCancelled)
{
    Competition c;
    WindowShowing map(c, ShowingWindow::CourseMapGrid);
    WindowShowing wind(c, ShowingWindow::Wind);
    WindowShowing penalties(c, ShowingWindow::Penalties);
    EXPECT_EQ(c.trat.insertRow().row, -1);
    EXPECT_EQ(c.vitr.insertRow().row, -1);
    EXPECT_EQ(c.routeDetails(2).insertRow().row, -1);
}

TEST(TableRules, GroupCorrectionGridNeverAppends)
{
    Competition c;
    // The calculation fills the working table freely.
    ASSERT_EQ(c.porSt.insertRow().row, 0);
    ASSERT_EQ(c.porSt.insertRow().row, 1);
    // Only while the group correction dialog shows are appends past the end refused. Until then
    // the working table grows freely.
    WindowShowing dialog(c, ShowingWindow::GroupCorrection);
    EXPECT_EQ(c.porSt.insertRow().row, -1); // no append past the last row
    EXPECT_EQ(c.porSt.insertRow(1).row, 1); // inserting before a row is fine
}

// An edited wind row takes the current route, GCisEt 4, which is set after the insert, and marks
// that route's wind.
TEST(TableRules, WindEditsTakeTheCurrentRoute)
{
    Competition c;
    const int row = c.vitr.insertRow().row;
    c.settings.GCisEt = 4;
    c.vitr.setComputed(row, cdsVitr::Smer, 270);
    EXPECT_EQ(c.vitr[row].CisEt, 4);
    EXPECT_TRUE(c.isStale(Stale::Wind, 4));
}

// Row 1, with PVR 120, comes first, so PVR sorts from high to low. Among the PVR 80 rows, OK-A
// goes before OK-B, and the two OK-A rows are ordered by AK, X before Y, giving 1, 3, 2, 0.
TEST(TableRules, SortOrdersAreStableOnTheWholeKey)
{
    Competition c;
    const std::tuple<int, const char*, const char*> crews[] = {
        {80, "OK-B", "Z"}, {120, "OK-C", "A"}, {80, "OK-A", "Y"}, {80, "OK-A", "X"}};
    for (const auto& [pvr, imatr, ak] : crews) {
        const int row = addCrew(c, pvr);
        c.jm.setComputed(row, cdsJm::Imatr, QString::fromLatin1(imatr));
        c.jm.setComputed(row, cdsJm::AK, QString::fromLatin1(ak));
    }
    EXPECT_EQ(c.jm.sortedRows(indexes::cdsJmPVR()), (std::vector<int>{1, 3, 2, 0}));
}

TEST(TableRules, NamesSortInTheCzechOrderWhateverTheMachinesLocale)
{
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German),
                                  QLocale(QLocale::Polish), QLocale::c()}) {
        // The default locale is switched to several others in turn and the order must come out the
        // same each time. The old default is put back at the end.
        QLocale::setDefault(locale);
        Competition c;
        // "Č" between "C" and "D", "Ch" after "H"; the same name twice stands together, in
        // the table's order, however its case and accents sort.
        const char* names[] = {"Dvořák", "Černý",  "Cihla", "Šimek", "Sýkora", "cihla",
                               "Cihla",  "Zedník", "Čapek", "Hrubý", "Chalupa"};
        for (const char* name : names)
            c.jm.setComputed(addCrew(c, 100), cdsJm::Jmeno, QString::fromUtf8(name));
        QStringList sorted;
        for (int row : c.jm.sortedRows(indexes::cdsJmPVRJm()))
            sorted << c.jm[row].Jmeno + QString::number(row);
        EXPECT_EQ(
            sorted.join(u' '),
            QString::fromUtf8("cihla5 Cihla2 Cihla6 Čapek8 Černý1 Dvořák0 Hrubý9 Chalupa10 Sýkora4 Šimek3 Zedník7"))
            << locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

// The subscription ends with its scope, so the insert made after it is not told. That leaves three
// changes: the insert and the delete with rowsChanged, and the edit naming row 0 without it.
TEST(TableRules, ViewsAreToldOfEveryChange)
{
    Competition c;
    std::vector<TableChange> told;
    {
        auto subscription = c.subscribe([&](const TableChange& change) { told.push_back(change); });
        const int row = c.trat.insertRow().row;
        c.trat.setComputed(row, cdsTrat::Misto, QStringLiteral("SP"));
        c.trat.setComputed(row, cdsTrat::Misto, QStringLiteral("SP")); // unchanged: nothing to tell
        c.trat.deleteRow(row);
    }
    c.trat.insertComputedRow();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_TRUE(told[0].rowsChanged);
    EXPECT_EQ(told[1].row, 0);
    EXPECT_FALSE(told[1].rowsChanged);
    EXPECT_TRUE(told[2].rowsChanged);
}

TEST(TableSaving, TableIsSavedBeforeARowIsInsertedButNotInABulkEdit)
{
    QTemporaryDir dir;
    Competition c;
    c.dir = dir.path() + QLatin1Char('/');
    c.tablesOpen = true;
    addCrew(c, 90);
    // After addCrew, the course file 7TratR.dat is still absent. insertComputedRow on the crew
    // table then leaves 7NamesR.dat on disk.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("7TratR.dat"))));
    c.jm.insertComputedRow();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("7NamesR.dat"))));

    QFile::remove(dir.filePath(QStringLiteral("7NamesR.dat")));
    ScriptedDialogs dialogs;
    {
        BulkEdit bulk(c, dialogs); // saves what changed before it began
        ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("7NamesR.dat"))));
        QFile::remove(dir.filePath(QStringLiteral("7NamesR.dat")));
        // Five appends inside the bulk edit write no file. The commit then saves once and shows no
        // dialog message.
        for (int i = 0; i < 5; ++i)
            addCrew(c, 100 + i);
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("7NamesR.dat")))) << "no save per row";
        EXPECT_TRUE(bulk.commit());
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("7NamesR.dat"))));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Leaving the outer BulkEdit without a commit undoes every edit made inside it, including those of
// the nested one: the added crew, the renamed and deleted row 0, the course row and the flags
// these raised.
TEST(TableSaving, AbandonedBulkEditGivesEverythingBack)
{
    Competition c;
    ScriptedDialogs dialogs;
    addCrew(c, 90);
    c.settings = Settings{};
    int counted = -1;
    c.crewCountChanged = [&](int n) { counted = n; };
    {
        BulkEdit bulk(c, dialogs);
        addCrew(c, 100);
        c.jm.setComputed(0, cdsJm::Jmeno, QStringLiteral("Changed"));
        c.trat.insertComputedRow();
        {
            BulkEdit inner(c, dialogs); // joins the outer one
            c.jm.deleteRow(0);
        }
        EXPECT_EQ(c.jm.rowCount(), 1);
        EXPECT_EQ(counted, -1) << "the counter waits for the end of the bulk edit";
    }
    EXPECT_EQ(c.jm.rowCount(), 1);
    EXPECT_EQ(c.jm[0].Jmeno, QString());
    EXPECT_EQ(c.jm[0].PVR, 90);
    EXPECT_EQ(c.trat.rowCount(), 0);
    EXPECT_FALSE(anyOf(c, Stale::Timetable) || anyOf(c, Stale::Wind));
    // After the rollback, the counter reports once, with the single crew that is left.
    EXPECT_EQ(counted, 1);
}
