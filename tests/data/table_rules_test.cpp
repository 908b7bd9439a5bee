#include "data/competition.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

int addCrew(Competition& c, int pvr)
{
    const int row = c.insertRow(TableId::Jm).row;
    if (row >= 0 && pvr > 0)
        c.setField(TableId::Jm, row, QStringLiteral("PVR"), pvr);
    return row;
}

bool anyOf(const bool (&flags)[kRouteCount])
{
    return std::any_of(std::begin(flags), std::end(flags), [](bool f) { return f; });
}

} // namespace

TEST(TableRules, NewCrewTakesNoPartUntilItsAirspeedIsEntered)
{
    Competition c;
    int shown = -1;
    c.crewCountChanged = [&](int n) { shown = n; };
    c.settings.GNazev = QStringLiteral("Rally Cup");
    const int row = addCrew(c, 0);
    EXPECT_EQ(c.jm[row].PVR, 0);
    EXPECT_EQ(c.jm[row].heading.Nazev, QStringLiteral("Rally Cup"));
    EXPECT_TRUE(c.settings.GZmVitr[0] && c.settings.GZmVitr[3]);
    EXPECT_EQ(c.PocetZav(), 0);

    c.setField(TableId::Jm, row, QStringLiteral("PVR"), 90);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(c.settings.GZmCasy[0] && c.settings.GZmCasy[3]);
}

TEST(TableRules, CrewCannotBeAddedWhileAStartingListIsShowing)
{
    Competition c;
    c.showing.startingList = true;
    EXPECT_EQ(c.insertRow(TableId::Jm).row, -1);
    EXPECT_EQ(c.jm.rowCount(), 0);
}

TEST(TableRules, CrewEditsRaiseTheFlagsOfTheirInputs)
{
    Competition c;
    const int row = addCrew(c, 0);
    c.settings = Settings{};
    c.setField(TableId::Jm, row, QStringLiteral("CasSt3"), 0.5);
    EXPECT_TRUE(c.settings.GZmCasy[2]);
    EXPECT_FALSE(c.settings.GZmCasy[0] || c.settings.GZmCasy[1] || c.settings.GZmCasy[3]);
    EXPECT_FALSE(c.settings.GZmJmDoEx);
    c.setField(TableId::Jm, row, QStringLiteral("Imatr"), QStringLiteral("OK-ABC"));
    EXPECT_TRUE(c.settings.GZmJmDoEx);
}

TEST(TableRules, DeletingTheLastCrewMarksEveryRouteTimetable)
{
    Competition c;
    addCrew(c, 80);
    c.settings = Settings{};
    c.deleteRow(TableId::Jm, 0);
    EXPECT_EQ(c.jm.rowCount(), 0);
    for (bool flag : c.settings.GZmCasy)
        EXPECT_TRUE(flag);
}

TEST(TableRules, MapValuesWinOverComputedOnes)
{
    Competition c;
    c.settings.GCisEt = 2;
    const int row = c.insertRow(TableId::Trat).row;
    EXPECT_TRUE(c.trat[row].MerenyCP && c.trat[row].Pl);
    c.trat[row].DelkaUs = 12.5;
    c.trat[row].TUZ = 87;
    struct Case {
        double mapDistance;
        int mapTrack;
        double distance;
        int track;
    } cases[] = {{0, 0, 12.5, 87}, {13.1, 1, 13.1, 1}, {0, 275, 12.5, 275}};
    for (const Case& k : cases) {
        c.setField(TableId::Trat, row, QStringLiteral("DelkaUsMap"), k.mapDistance);
        c.setField(TableId::Trat, row, QStringLiteral("TUZMap"), k.mapTrack);
        EXPECT_DOUBLE_EQ(c.trat[row].DelkaUsOK, k.distance);
        EXPECT_EQ(c.trat[row].TUZ_OK, k.track);
    }
    EXPECT_EQ(c.trat[row].CisEt, 2);
    EXPECT_TRUE(c.settings.GZmTr[1]);
}

TEST(TableRules, ImportKeepsTheRouteItWrote)
{
    Competition c;
    c.settings.GCisEt = 1;
    c.importingCourse = true;
    const int row = c.insertRow(TableId::Trat).row;
    c.setField(TableId::Trat, row, QStringLiteral("CisEt"), 4);
    c.setField(TableId::Trat, row, QStringLiteral("Latit"), 50.5);
    EXPECT_EQ(c.trat[row].CisEt, 4);
}

TEST(TableRules, ValidityMarksRaiseTheirOwnFlag)
{
    Competition c;
    c.settings.GCisEt = 3;
    const int row = c.insertRow(TableId::Trat).row;
    c.settings = Settings{};
    c.settings.GCisEt = 3;
    c.setField(TableId::Trat, row, QStringLiteral("Pl"), false);
    EXPECT_TRUE(c.settings.GZmTrPl[2]);
    EXPECT_FALSE(anyOf(c.settings.GZmTr));
}

TEST(TableRules, ValueOutOfRangeIsRefusedAndNothingChanges)
{
    Competition c;
    const int row = c.insertRow(TableId::Trat).row;
    c.settings = Settings{};
    struct Case {
        const char* field;
        QVariant value;
    } cases[] = {{"Latit", 85.5},    {"Long", -180.0},          {"CisUs", 31},
                 {"AzimBr", 361},    {"TUZMap", 400},           {"DelkaUsMap", 99.5},
                 {"LatitKruz", -91}, {"ZadanaVyskaMin", 10001}, {"Misto", QStringLiteral("TOOLONG")}};
    for (const Case& k : cases) {
        const QVariant before = c.trat.value(row, QString::fromLatin1(k.field));
        const QString refusal = c.setField(TableId::Trat, row, QString::fromLatin1(k.field), k.value);
        EXPECT_TRUE(refusal.contains(QString::fromLatin1(k.field))) << refusal.toStdString();
        EXPECT_EQ(c.trat.value(row, QString::fromLatin1(k.field)), before) << k.field;
    }
    EXPECT_FALSE(anyOf(c.settings.GZmTr));
    EXPECT_TRUE(c.setField(TableId::Trat, row, QStringLiteral("Latit"), 85.0).isEmpty());
}

TEST(TableRules, NewRowsThatWindowsOwnAreCancelled)
{
    Competition c;
    c.showing = {.courseMapGrid = true, .wind = true, .startingList = false, .penalties = true};
    EXPECT_EQ(c.insertRow(TableId::Trat).row, -1);
    EXPECT_EQ(c.insertRow(TableId::Vitr).row, -1);
    EXPECT_EQ(c.insertRow(TableId::E2D).row, -1);
    c.porSt.resizeRows(3);
    EXPECT_EQ(c.insertRow(TableId::PorSt).row, -1); // no append past the last row
    EXPECT_EQ(c.insertRow(TableId::PorSt, 1).row, 1);
}

TEST(TableRules, WindEditsTakeTheCurrentRoute)
{
    Competition c;
    const int row = c.insertRow(TableId::Vitr).row;
    c.settings.GCisEt = 4;
    c.setField(TableId::Vitr, row, QStringLiteral("Smer"), 270);
    EXPECT_EQ(c.vitr[row].CisEt, 4);
    EXPECT_TRUE(c.settings.GZmVitr[3]);
}

TEST(TableRules, TableIsSavedBeforeARowIsInserted)
{
    QTemporaryDir dir;
    Competition c;
    c.dir = dir.path() + QLatin1Char('/');
    addCrew(c, 90);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("7TratR.dat"))));
    c.insertRow(TableId::Jm);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("7NamesR.dat"))));
}

TEST(TableRules, SortOrdersAreStableOnTheWholeKey)
{
    Competition c;
    const std::tuple<int, const char*, const char*> crews[] = {
        {80, "OK-B", "Z"}, {120, "OK-C", "A"}, {80, "OK-A", "Y"}, {80, "OK-A", "X"}};
    for (const auto& [pvr, imatr, ak] : crews) {
        const int row = addCrew(c, pvr);
        c.jm[row].Imatr = QString::fromLatin1(imatr);
        c.jm[row].AK = QString::fromLatin1(ak);
    }
    EXPECT_EQ(c.jm.sortedRows(indexes::cdsJmPVR()), (std::vector<int>{1, 3, 2, 0}));
}
