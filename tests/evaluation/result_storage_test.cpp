#include "evaluation/result_storage.h"

#include "common/day_time.h"
#include "data/competition_store.h"
#include "result_lines.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

constexpr int kRoute = 3;
const int kKinds[] = {1, 1, 2, 4, 4, 5, 8, 8};

// A crew on its starting-number row, with one detail row per course point.
void addCrew(Competition& c, int porSt, const QString& name, int points = 8)
{
    auto& crews = c.routeCrews(kRoute);
    for (int row = 0; row < crews.rowCount(); ++row) {
        if (crews[row].PorSt != porSt)
            continue;
        crews.setComputed(row, cdsE::PVR, 90);
        crews.setComputed(row, cdsE::Jmeno, name);
    }
    auto& details = c.routeDetails(kRoute);
    for (int k = 0; k < points; ++k) {
        const int d = details.insertRow().row;
        details.setComputed(d, cdsED::PorSt, porSt);
        details.setComputed(d, cdsED::CisEt, kRoute);
        details.setComputed(d, cdsED::CisMi, kKinds[k]);
        details.setComputed(d, cdsED::CisUs, k < 3 ? 0 : k - 2);
        details.setComputed(d, cdsED::KlicCis6, k);
        details.setComputed(d, cdsED::CasA, 0.5); // an earlier run's time
        details.setComputed(d, cdsED::Kr, 9);
    }
}

std::vector<const RouteDetailRecord*> pointsOf(const Competition& c, int porSt)
{
    std::vector<const RouteDetailRecord*> points;
    for (int row : c.detailRowsOf(kRoute, porSt))
        points.push_back(&c.routeDetails(kRoute)[row]);
    return points;
}

const RouteCrewRecord& crewOf(const Competition& c, int porSt)
{
    const auto& rows = c.routeCrews(kRoute).rows();
    return *std::find_if(rows.begin(), rows.end(), [&](const RouteCrewRecord& r) { return r.PorSt == porSt; });
}

EvaluationOutput outputOf(const std::vector<std::pair<QString, QString>>& filesAndLines)
{
    EvaluationOutput output;
    for (const auto& [file, line] : filesAndLines) {
        QString error;
        output.loggerFiles << file;
        output.results.push_back(*parseResultLine(line, &error));
    }
    return output;
}

std::vector<Block> eightPoints(const QStringList& times)
{
    std::vector<Block> blocks = sixPoints(times);
    blocks.push_back({4, 8, QStringLiteral("LND")});
    blocks.push_back({4, 8, QStringLiteral("LND")});
    return blocks;
}

struct ResultStorage : ::testing::Test {
    Competition c;
    ScriptedDialogs dialogs;
    NoProgress progress;
    ResultStorage() { resetToTemplate(c); }
};

} // namespace

TEST_F(ResultStorage, EachLineGoesToTheRowOfItsStartingNumber)
{
    addCrew(c, 4, QStringLiteral("Four"));
    addCrew(c, 12, QStringLiteral("Twelve"));
    addCrew(c, 20, QStringLiteral("Not flown"));
    c.settings.GDifCas = 2;
    std::vector<Block> blocks = eightPoints({{}, {}, QStringLiteral("10.15.30"), QStringLiteral("10.20.00")});
    blocks[3].below = 1;
    blocks[3].above = 2;
    blocks[3].circling = 3;
    const EvaluationOutput output = outputOf(
        {{QStringLiteral("/c/BLUE/12 b.gac"), resultLine(12, blocks, 1)},
         {QStringLiteral("/c/BLUE/04 a.gac"), resultLine(4, eightPoints({{}, {}, QStringLiteral("23.30.00")}))}});

    ASSERT_TRUE(storeResults(c, kRoute, output, progress, dialogs));
    // Every crew of the fixture holds an earlier run's times: the reading
    // names whose results it replaced, and only that.
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("The logger files were read again for these crews of the BLUE route; their "
                                         "stored results were replaced:\n4 (Four)\n12 (Twelve)")});
    const auto twelve = pointsOf(c, 12);
    EXPECT_EQ(twelve[0]->CasA, 0.0) << "a blank time is 0";
    EXPECT_EQ(formatHms(twelve[2]->CasA), QStringLiteral("12:15:30")) << "GDifCas hours added";
    EXPECT_EQ(twelve[3]->VyskaMin, 1);
    EXPECT_EQ(twelve[3]->VyskaMax, 2);
    EXPECT_EQ(twelve[3]->Kr, 3);
    EXPECT_EQ(twelve[7]->Kr, 0) << "counts written for every point of the line";
    EXPECT_TRUE(crewOf(c, 12).TrEr);
    EXPECT_EQ(crewOf(c, 12).CisUsTrEr, 1);
    EXPECT_FALSE(crewOf(c, 4).TrEr);
    EXPECT_EQ(formatHms(pointsOf(c, 4)[2]->CasA), QStringLiteral("1:30:00")) << "brought into the day";
    EXPECT_EQ(pointsOf(c, 20)[2]->CasA, 0.5) << "a crew without a line keeps its values";
    EXPECT_EQ(pointsOf(c, 20)[2]->Kr, 9);
}

TEST_F(ResultStorage, TimesBeforeMidnightWithANegativeDifferenceStayInTheDay)
{
    addCrew(c, 1, QStringLiteral("One"));
    c.settings.GDifCas = -3;
    const EvaluationOutput output =
        outputOf({{QStringLiteral("01.igc"), resultLine(1, eightPoints({{}, {}, QStringLiteral("01.00.00")}))}});
    ASSERT_TRUE(storeResults(c, kRoute, output, progress, dialogs));
    EXPECT_EQ(formatHms(pointsOf(c, 1)[2]->CasA), QStringLiteral("22:00:00"));
}

TEST_F(ResultStorage, MoreRowsThanBlocksReadAsNotPassed)
{
    addCrew(c, 2, QStringLiteral("Two"));
    const EvaluationOutput output =
        outputOf({{QStringLiteral("02.gac"), resultLine(2, sixPoints({{}, {}, QStringLiteral("10.00.00")}))}});
    ASSERT_TRUE(storeResults(c, kRoute, output, progress, dialogs));
    EXPECT_EQ(pointsOf(c, 2)[6]->CasA, 0.0);
    EXPECT_EQ(pointsOf(c, 2)[7]->Kr, 0);
}

TEST_F(ResultStorage, UnknownNumbersAndSecondFilesAreNamed)
{
    addCrew(c, 5, QStringLiteral("Five"));
    const EvaluationOutput output = outputOf(
        {{QStringLiteral("/r/05 first.gac"), resultLine(5, eightPoints({{}, {}, QStringLiteral("09.00.00")}))},
         {QStringLiteral("/r/pilot.igc"), resultLine(0, eightPoints({}))},
         {QStringLiteral("/r/33.igc"), resultLine(33, eightPoints({}))},
         {QStringLiteral("/r/05 again.gac"), resultLine(5, eightPoints({{}, {}, QStringLiteral("11.00.00")}))}});
    ASSERT_TRUE(storeResults(c, kRoute, output, progress, dialogs));
    EXPECT_EQ(formatHms(pointsOf(c, 5)[2]->CasA), QStringLiteral("11:00:00")) << "the later line";
    ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning).size(), 2);
    EXPECT_EQ(
        dialogs.texts(ScriptedDialogs::Kind::Warning)[0],
        QStringLiteral("No crew of the BLUE route has the starting number of these logger files; their results "
                       "were not stored:\npilot.igc (its name does not begin with a crew number)\n33.igc (crew 33)"));
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning)[1], QStringLiteral("A crew was evaluated from more than one logger file; the results of "
                                                 "the last one were stored:\ncrew 5: 05 first.gac, 05 again.gac"));
}

TEST_F(ResultStorage, ACrewWithoutPointRowsStopsBeforeAnythingIsStored)
{
    addCrew(c, 1, QStringLiteral("One"));
    addCrew(c, 2, QStringLiteral("Two"), 0);
    const EvaluationOutput output =
        outputOf({{QStringLiteral("01.gac"), resultLine(1, eightPoints({{}, {}, QStringLiteral("09.00.00")}), 2)},
                  {QStringLiteral("02.gac"), resultLine(2, eightPoints({}))}});
    EXPECT_FALSE(storeResults(c, kRoute, output, progress, dialogs));
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error),
              QStringList{QStringLiteral("These crews of the BLUE route have results but no rows of their points "
                                         "(compute the crews' timetables first); no results were stored:\n2 (Two)")});
    EXPECT_EQ(pointsOf(c, 1)[2]->CasA, 0.5);
    EXPECT_FALSE(crewOf(c, 1).TrEr);
}
