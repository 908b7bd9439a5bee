/*
 * Checks storeResults, which writes parsed evaluator results into the point rows of route 3's
 * crews, and the download summary. Each test names crews with addCrew on a template competition,
 * turns file and line pairs into an EvaluationOutput with outputOf, stores them, and reads rows
 * back through pointsOf and crewOf. The cases cover times shifted into the day and short lines.
 * They also cover unknown or repeated starting numbers, and checks that refuse everything before
 * anything is written. Cancelling with rollback and judges' corrections that survive a new reading
 * are tested too.
 */
#include "evaluation/result_storage.h"

#include "common/day_time.h"
#include "data/competition_store.h"
#include "data/findings.h"
#include "cancelling_progress.h"
#include "evaluation/download_summary.h"
#include "result_lines.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

// The route the tests store into; its messages call it the BLUE route.
constexpr int kRoute = 3;
// Kinds and names of the eight course points, index for index, as sixPoints gives the first six.
const int kKinds[] = {1, 1, 2, 4, 4, 5, 8, 8};
const char* const kNames[] = {"T/O", "T/O", "SP", "TP1", "TP2", "FP", "LND", "LND"};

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
        // For k = 7, min(5, 4) gives leg 4, the same as the first LND.
        details.setComputed(d, cdsED::CisUs, k < 3 ? 0 : std::min(k - 2, 4)); // both LND rows on the leg after the FP
        details.setComputed(d, cdsED::Mi, QString::fromLatin1(kNames[k]));
        details.setComputed(d, cdsED::KlicCis6, k);
        details.setComputed(d, cdsED::CasA, 0.5); // an earlier run's values
        details.setComputed(d, cdsED::EvalKr, 9);
        details.setComputed(d, cdsED::Kr, 9);
    }
}

// Rows come in the order detailRowsOf returns them, which the tests index as the point's position
// on the course.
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

// Every line is expected to parse; loggerFiles and results stay aligned index for index.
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

// The six points of sixPoints plus two LND blocks on leg 4, kind 8, with no time.
std::vector<Block> eightPoints(const QStringList& times)
{
    std::vector<Block> blocks = sixPoints(times);
    blocks.push_back({4, 8, QStringLiteral("LND")});
    blocks.push_back({4, 8, QStringLiteral("LND")});
    return blocks;
}

// A fresh template competition for each test; the scripted dialogs collect messages so tests can
// compare their texts.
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
    // GDifCas hours are added to each time read, so 10.15.30 becomes 12:15:30.
    c.settings.GDifCas = 2;
    std::vector<Block> blocks = eightPoints({{}, {}, QStringLiteral("10.15.30"), QStringLiteral("10.20.00")});
    blocks[3].below = 1;
    blocks[3].above = 2;
    blocks[3].circling = 3;
    // File order lists crew 12 before crew 4; each line finds its crew by starting number, not by
    // position.
    const EvaluationOutput output = outputOf(
        {{QStringLiteral("/c/BLUE/12 b.gac"), resultLine(12, blocks, 1)},
         {QStringLiteral("/c/BLUE/04 a.gac"), resultLine(4, eightPoints({{}, {}, QStringLiteral("23.30.00")}))}});

    ASSERT_TRUE(storeResults(c, kRoute, output, progress, dialogs)) << dialogs.texts().join(u'\n').toStdString();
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
    // 23:30:00 plus 2 hours is 25:30, which is stored as 1:30:00 of the same day.
    EXPECT_EQ(formatHms(pointsOf(c, 4)[2]->CasA), QStringLiteral("1:30:00")) << "brought into the day";
    EXPECT_EQ(pointsOf(c, 12)[6]->CasA, 0.5) << "the LND rows keep the judges' hand-over time";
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
    // 01:00 minus 3 hours would be -2:00 and is stored as 22:00:00.
    EXPECT_EQ(formatHms(pointsOf(c, 1)[2]->CasA), QStringLiteral("22:00:00"));
}

TEST_F(ResultStorage, MoreRowsThanBlocksReadAsNotPassed)
{
    addCrew(c, 2, QStringLiteral("Two"));
    std::vector<Block> blocks = sixPoints({{}, {}, QStringLiteral("10.00.00")});
    // Without the FP block the line has five blocks for eight rows: the FP reads as not passed and
    // the LND rows as zero counts.
    blocks.pop_back(); // no block for the FP
    const EvaluationOutput output = outputOf({{QStringLiteral("02.gac"), resultLine(2, blocks)}});
    ASSERT_TRUE(storeResults(c, kRoute, output, progress, dialogs));
    EXPECT_EQ(pointsOf(c, 2)[5]->CasA, 0.0);
    EXPECT_EQ(pointsOf(c, 2)[6]->CasA, 0.5) << "the LND row's hand-over time stays";
    EXPECT_EQ(pointsOf(c, 2)[7]->Kr, 0);
}

TEST_F(ResultStorage, UnknownNumbersAndSecondFilesAreNamed)
{
    addCrew(c, 5, QStringLiteral("Five"));
    // "pilot.igc" gives no starting number and 33 no crew of the route. Crew 5 appears twice, and
    // its later line wins.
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
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning)[1],
              QStringLiteral("A crew was evaluated from more than one logger file; the results of "
                             "the last one were stored:\ncrew 5: 05 first.gac, 05 again.gac"));
}

TEST_F(ResultStorage, ACrewWithoutPointRowsStopsBeforeAnythingIsStored)
{
    addCrew(c, 1, QStringLiteral("One"));
    // Crew 2 gets no point rows. That must stop the whole store, including crew 1, whose line
    // carries a track error on leg 2 that must not reach its crew row.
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

TEST_F(ResultStorage, JudgesCorrectionsAndHandOverTimeSurviveANewReading)
{
    addCrew(c, 1, QStringLiteral("One"));
    // Builds one reading with chosen circling at TP1 and below-minimum counts at TP2 and FP. Only
    // these numbers change between the two readings.
    const auto reading = [&](int circlingAtTp1, int belowAtTp2, int belowAtFp) {
        std::vector<Block> blocks = eightPoints({{}, {}, QStringLiteral("10.00.00"), QStringLiteral("10.10.00")});
        blocks[3].circling = circlingAtTp1;
        blocks[4].below = belowAtTp2;
        blocks[5].below = belowAtFp;
        blocks[6].time = QStringLiteral("10.40.00"); // the evaluator's LND block is never the hand-over time
        return outputOf({{QStringLiteral("01.gac"), resultLine(1, blocks)}});
    };
    ASSERT_TRUE(storeResults(c, kRoute, reading(2, 1, 1), progress, dialogs));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Warning).isEmpty()) << dialogs.texts().join(u'\n').toStdString();

    // The judges' entries, as the penalties window's grid and --correct store them.
    auto& details = c.routeDetails(kRoute);
    const std::vector<int> rows = c.detailRowsOf(kRoute, 1);
    // The field definitions let setValue take text, as the grid does, so override bits are kept
    // the same way.
    const FieldDef& kr = details.schema().def(&cdsED::Kr);
    const FieldDef& below = details.schema().def(&cdsED::VyskaMin);
    // A judges' hand-over time for the first LND row, set directly.
    ASSERT_TRUE(details.set(rows[6], cdsED::CasA, timeFromHms(10, 50, 0)).isEmpty());
    ASSERT_TRUE(details.setValue(rows[3], kr, QStringLiteral("0")).isEmpty());
    ASSERT_TRUE(details.setValue(rows[4], below, QStringLiteral("3")).isEmpty());
    ASSERT_TRUE(details.setValue(rows[5], below, QStringLiteral("2")).isEmpty());
    EXPECT_TRUE(isOverridden(details[rows[3]], Finding::Circling));
    EXPECT_EQ(details[rows[3]].spare.Sml2, 1) << "bit 0 Kr";
    EXPECT_EQ(details[rows[4]].spare.Sml2, 2) << "bit 1 VyskaMin";
    ASSERT_TRUE(details.setValue(rows[4], below, QStringLiteral("1")).isEmpty());
    // The override bits live in spare.Sml2: bit 0 for Kr, bit 1 for VyskaMin. Setting a value
    // equal to the evaluator's clears its bit.
    EXPECT_EQ(details[rows[4]].spare.Sml2, 0) << "back at the evaluator's value: the evaluator's again";

    dialogs.messages.clear();
    // Second reading: TP1 circling 2 becomes 4, TP2 below 1 becomes 5, FP below stays 1.
    ASSERT_TRUE(storeResults(c, kRoute, reading(4, 5, 1), progress, dialogs));
    const auto points = pointsOf(c, 1);
    EXPECT_EQ(formatHms(points[6]->CasA), QStringLiteral("10:50:00"));
    EXPECT_EQ(points[3]->Kr, 0) << "the override kept";
    // spare.Sml1 holds the evaluator's Kr and spare.Int1 its VyskaMin, next to the value shown.
    EXPECT_EQ(points[3]->spare.Sml1, 4) << "beside the evaluator's new value";
    EXPECT_TRUE(isOverridden(*points[3], Finding::Circling));
    EXPECT_EQ(points[4]->VyskaMin, 5) << "no override: the new reading counts";
    EXPECT_EQ(points[4]->spare.Int1, 5);
    EXPECT_EQ(points[5]->VyskaMin, 2) << "an override whose evaluator value stayed";
    // Only TP1 is warned about, since its evaluator value changed under an override. The FP
    // override is kept silently, since its evaluator value stayed at 1.
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning),
              QStringList{QStringLiteral("The judges' corrections of these findings were kept, though the "
                                         "evaluator's own value changed:\ncrew 1 (One), point 4 TP1: Kr evaluator "
                                         "2 -> 4, judges' 0 kept")});
}

TEST_F(ResultStorage, AnOlderCompetitionsValuesAreReplacedAsBefore)
{
    addCrew(c, 1, QStringLiteral("One"));
    auto& details = c.routeDetails(kRoute);
    const int tp1 = c.detailRowsOf(kRoute, 1)[3];
    // As a file of a version without the evaluator's own values holds them.
    ASSERT_TRUE(details.set(tp1, cdsED::Kr, 6).isEmpty());
    ASSERT_TRUE(details.set(tp1, cdsED::EvalKr, 0).isEmpty());
    ASSERT_TRUE(details.set(tp1, cdsED::Overrides, 0).isEmpty());
    std::vector<Block> blocks = eightPoints({});
    blocks[3].circling = 1;
    ASSERT_TRUE(
        storeResults(c, kRoute, outputOf({{QStringLiteral("01.gac"), resultLine(1, blocks)}}), progress, dialogs));
    EXPECT_EQ(details[tp1].Kr, 1);
    EXPECT_EQ(details[tp1].spare.Sml2, 0);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Warning).isEmpty());
}

TEST_F(ResultStorage, ABlockForAnotherPointStopsBeforeAnythingIsStored)
{
    addCrew(c, 1, QStringLiteral("One"));
    addCrew(c, 2, QStringLiteral("Two"));
    // The evaluator dropped the second T/O: every later block is one point early.
    std::vector<Block> dropped = eightPoints({QStringLiteral("09.58.00"), {}, QStringLiteral("10.00.00")});
    // Erasing the second T/O leaves seven blocks, each later one a point early.
    dropped.erase(dropped.begin() + 1);
    std::vector<Block> otherLeg = eightPoints({});
    otherLeg[4].leg = 5;
    const struct {
        std::vector<Block> blocks;
        const char* named;
    } cases[] = {
        {dropped, "crew 2 (Two): point 2 of the results is \"SP\" (leg 0, kind 2), the crew's point 2 is \"T/O\" "
                  "(leg 0, kind 1)"},
        {otherLeg, "crew 2 (Two): point 5 of the results is \"TP2\" (leg 5, kind 4), the crew's point 5 is \"TP2\" "
                   "(leg 2, kind 4)"},
    };
    for (const auto& k : cases) {
        dialogs.messages.clear();
        const EvaluationOutput output =
            outputOf({{QStringLiteral("01.gac"), resultLine(1, eightPoints({{}, {}, QStringLiteral("09.00.00")}), 2)},
                      {QStringLiteral("02.gac"), resultLine(2, k.blocks)}});
        EXPECT_FALSE(storeResults(c, kRoute, output, progress, dialogs));
        const QStringList errors = dialogs.texts(ScriptedDialogs::Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("The results do not fit the points of these crews of the BLUE "
                                                        "route")))
            << errors[0].toStdString();
        EXPECT_TRUE(errors[0].endsWith(QLatin1Char('\n') + QString::fromLatin1(k.named))) << errors[0].toStdString();
        EXPECT_EQ(pointsOf(c, 1)[2]->CasA, 0.5) << "the other crew's results are not stored either";
        EXPECT_FALSE(crewOf(c, 1).TrEr);
    }
}

TEST_F(ResultStorage, CancelInTheMiddleStoresNoCrewsResults)
{
    addCrew(c, 4, QStringLiteral("Four"));
    addCrew(c, 12, QStringLiteral("Twelve"));
    const EvaluationOutput output =
        outputOf({{QStringLiteral("04.gac"), resultLine(4, eightPoints({{}, {}, QStringLiteral("10.00.00")}))},
                  {QStringLiteral("12.gac"), resultLine(12, eightPoints({{}, {}, QStringLiteral("10.10.00")}))}});
    // The cancel comes at the second crew's step, after crew 4 was already written.
    CancellingProgress cancelling(2);
    EXPECT_FALSE(storeResults(c, kRoute, output, cancelling, dialogs));
    // Each step names the crew's place among those stored, its starting number and its name.
    EXPECT_EQ(cancelling.steps, QStringList({"Crew 1 of 2: 4 (Four)", "Crew 2 of 2: 12 (Twelve)"}));
    EXPECT_EQ(pointsOf(c, 4)[2]->CasA, 0.5) << "crew 4 was stored, then rolled back";
    EXPECT_EQ(pointsOf(c, 4)[2]->Kr, 9);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ResultStorage, DownloadSummaryCountsGatesFindingsAndRefusedFiles)
{
    addCrew(c, 4, QStringLiteral("Four"));
    addCrew(c, 12, QStringLiteral("Twelve"));
    std::vector<Block> found = eightPoints({QStringLiteral("09.50.00"), {}, QStringLiteral("10.00.00"),
                                            QStringLiteral("10.05.00"), {}, QStringLiteral("10.20.00")});
    // Times at T/O, SP, TP1 and FP mean a take-off and 3 of the 4 gates from SP to FP. A circling
    // of 2 at TP1 gives the 2 findings.
    found[3].circling = 2;
    EvaluationOutput output = outputOf({{QStringLiteral("/r/12 b.gac"), resultLine(12, found)},
                                        {QStringLiteral("/r/04 a.gac"), resultLine(4, eightPoints({}))},
                                        {QStringLiteral("/r/07 c.gac"), resultLine(7, eightPoints({}))},
                                        {QStringLiteral("/r/x.gac"), resultLine(0, eightPoints({}))}});
    // A file refused before evaluation is listed first. Then come lines whose starting number has
    // no crew, or whose file name has none.
    output.refused << QStringLiteral("/r/09 d.gac: no flight");
    EXPECT_EQ(describeDownload(summarizeDownload(c, kRoute, output)),
              QStringLiteral("BLUE route: 2 crews read, 1 with findings.\n"
                             "4 Four: 0 of 4 gates, no take-off found\n"
                             "12 Twelve: 3 of 4 gates, 2 findings\n"
                             "\nFiles refused:\n"
                             "/r/09 d.gac: no flight\n"
                             "07 c.gac: no crew 7 on the route\n"
                             "x.gac: its name does not begin with a crew number"));
}
