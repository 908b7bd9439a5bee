/*
 * Drives the route workflows on a saved competition and checks their results in memory, on disk
 * and in prepared reports. The fixture gives crews 1, 2, 3, 5 and 6 a flight on RED, with crew 7
 * not taking part, then saves. scoreRoute writes penalties and saves them, and a cancelled run
 * stores nothing. debriefingForms prints one page per chosen crew, with crew maps placed as the
 * setting or the call decides. penaltyReport lists only crews with circling or altitude penalties.
 */
#include "workflows/penalty_print_workflows.h"

#include "cancelling_progress.h"
#include "gui_app.h"
#include "reports/output.h"
#include "scoring_route.h"
#include "workflows/route_scoring_workflows.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// A saved competition in a temporary directory with crews 1, 2, 3, 5 and 6
// on the RED route (7 takes no part).
class PenaltyPrints : public ::testing::Test {
protected:
    // Fitting the printed texts needs the fonts of a GUI application.
    static void SetUpTestSuite() { ensureGuiApp(); }

    void SetUp() override
    {
        // Answers the name prompt of createCompetition.
        dialogs.inputs.push_back(QStringLiteral("Rally"));
        ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
        // Built in place once c holds the created competition.
        route.emplace(c);
        for (int number : {1, 2, 3, 5, 6})
            route->addCrew(number, 100, false, 2 * number);
        route->addCrew(7, 0);
        for (int number : {1, 2, 3, 5, 6})
            route->flyOnTime(number);
        route->settle();
        ASSERT_TRUE(saveCompetition(c, dialogs));
        // Cleared so that each test sees only the messages its own calls produce.
        dialogs.messages.clear();
    }

    CourseContext context() { return {c, dialogs, EvaluatorProgram{}, state}; }

    QTemporaryDir tmp;
    Competition c;
    std::optional<ScoringRoute> route;
    ScriptedDialogs dialogs;
    CourseState state;
    NoProgress progress;
};

} // namespace

// Crew 5 is 12 s late, which costs (12 − 2) × 3 = 30. Crew 6's two circlings cost 200. Route rows
// follow crews 1, 2, 3, 5, 6 and 7, so row 4 is crew 5 and row 5 is crew 6.
TEST_F(PenaltyPrints, ScoringSavesBothRouteFilesWithTheSettings)
{
    route->passOff(5, kTP1, 12);
    route->setDetail(6, kTP3, cdsED::Kr, 2);
    CourseContext ctx = context();
    ASSERT_TRUE(scoreRoute(ctx, 1, SumsFor::Results, progress));
    Competition reopened;
    ASSERT_EQ(openCompetition(reopened, c.dir, dialogs), OpenOutcome::Opened);
    EXPECT_EQ(reopened.routeCrews(1)[4].STrbTP, 30);
    EXPECT_EQ(reopened.routeCrews(1)[5].STrbKrouzeni, 200);
    EXPECT_EQ(reopened.routeDetails(1)[route->point(5, kTP1)].TrbTP, 30);
    EXPECT_FALSE(reopened.isStale(Stale::CourseMarks, 1));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
}

// Pages come in start-number order, 2, 5, 6, whatever order is asked. TP 02 appears only on crew
// 5's page, where it carries an altitude penalty. Crew 5's 300 is the missed TP 01's 100 plus 200
// for one minimum altitude.
TEST_F(PenaltyPrints, DebriefingFormsOnePagePerCrewInStartingNumberOrder)
{
    route->passAt(5, kTP1, 0);
    route->passAt(6, kLND2, at(11, 30));
    // TP 02 made invalid: listed only where it carries an altitude penalty
    c.trat.setComputed(c.courseRowsOf(1)[kTP2Untimed], cdsTrat::Pl, false);
    route->setDetail(5, kTP2Untimed, cdsED::VyskaMin, 1);
    CourseContext ctx = context();
    const auto prepared = debriefingForms(ctx, 1, {6, 2, 5}, progress);
    ASSERT_TRUE(prepared);
    const reports::Document doc = prepared->report.prepare();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.textsOf(QStringLiteral("frJmeno")), (QStringList{"Crew: Crew 2", "Crew: Crew 5", "Crew: Crew 6"}));
    EXPECT_EQ(doc.pages[1].textsOf(QStringLiteral("frPorSt")), QStringList{"Start sequence: 5"});
    EXPECT_EQ(doc.pages[0].textsOf(QStringLiteral("frMi")), (QStringList{"T/O", "T/O", "SP", "TP 01", "TP 03", "FP"}));
    EXPECT_EQ(doc.pages[1].textsOf(QStringLiteral("frMi")),
              (QStringList{"T/O", "T/O", "SP", "TP 01", "TP 02", "TP 03", "FP"}));
    EXPECT_EQ(doc.pages[2].textsOf(QStringLiteral("frMi")).value(6), QStringLiteral("LND"));
    EXPECT_EQ(doc.pages[1].textsOf(QStringLiteral("frTrbCelk")), QStringList{"300"});
    EXPECT_EQ(doc.textsOf(QStringLiteral("frNazReportu")).first(),
              QStringLiteral("Debriefing form:  1st route  (RED)"));
}

// Forms sum the route as flown, so five missed points give 500. Results scoring of the same data
// gives 0.
TEST_F(PenaltyPrints, DebriefingFormsCountTheRouteAsFlown)
{
    // No logger read yet: every crew misses every point alike, which the
    // results take for a route not flown.
    for (int number : {1, 2, 3, 5, 6})
        for (int k = 0; k < 9; ++k)
            route->passAt(number, k, 0);
    CourseContext ctx = context();
    ASSERT_TRUE(debriefingForms(ctx, 1, {1}, progress));
    EXPECT_EQ(route->crew(1).STrbTP, 500);
    ASSERT_TRUE(scoreRoute(ctx, 1, SumsFor::Results, progress));
    EXPECT_EQ(route->crew(1).STrbTP, 0);
}

// Each refusal reports once, in call order. Start number 4 has no crew, and crew 7 takes no part.
TEST_F(PenaltyPrints, DebriefingFormsRefuseNoSelectionAndUnknownCrews)
{
    CourseContext ctx = context();
    EXPECT_FALSE(debriefingForms(ctx, 1, {}, progress));
    EXPECT_FALSE(debriefingForms(ctx, 1, {2, 4}, progress));
    EXPECT_FALSE(debriefingForms(ctx, 1, {7}, progress));
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error),
              (QStringList{"Select competitors!", "No crew with start number 4 takes part in the RED route.",
                           "No crew with start number 7 takes part in the RED route."}));
    EXPECT_EQ(flyingStartingNumbers(c, 1), (std::vector<int>{1, 2, 3, 5, 6}));
}

// The first call finds no penalties and refuses. Crew 2 carries only a timing penalty and crew 7's
// stored sums are ignored, so crews 3 and 6 are listed. Crew 3 has 200 for altitude and crew 6 has
// 100 for circling. GPorCisEt[0] = 2 makes the title read "2nd route".
TEST_F(PenaltyPrints, PenaltyReportListsCrewsWithCirclingOrAltitudePenalties)
{
    CourseContext ctx = context();
    EXPECT_FALSE(penaltyReport(ctx, 1, progress));
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error), QStringList{"No data for print!"});

    c.settings.GPorCisEt[0] = 2;
    route->setDetail(6, kTP1, cdsED::Kr, 1);
    route->setDetail(3, kTP3, cdsED::VyskaMax, 1);
    route->setDetail(2, kTP3, cdsED::TrbTP, 50); // timing penalties alone do not count
    route->setCrew(7, cdsE::STrbKrouzeni, 100);  // stale sums of a crew that no longer takes part
    const auto prepared = penaltyReport(ctx, 1, progress);
    ASSERT_TRUE(prepared);
    const reports::Document doc = prepared->report.prepare();
    EXPECT_EQ(doc.textsOf(QStringLiteral("frPorSt")), (QStringList{"3", "6"}));
    EXPECT_EQ(doc.textsOf(QStringLiteral("frSTrbKrouzeni")), (QStringList{"0", "100"}));
    EXPECT_EQ(doc.textsOf(QStringLiteral("frSTrbVyskaMax")), (QStringList{"200", "0"}));
    EXPECT_EQ(doc.textsOf(QStringLiteral("frNazReportu")).value(0), QStringLiteral("Mistakes:  2nd route  (RED)"));

    // A template competition has no data either, giving the second error in the list.
    Competition empty;
    CourseContext none{empty, dialogs, EvaluatorProgram{}, state};
    resetToTemplate(empty);
    EXPECT_FALSE(penaltyReport(none, 1, progress));
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error).size(), 2);
}

// The first run scores everything, so the second run differs only by crew 5's late passage. The
// eight steps are the five crews' point penalties and three of the sums. Cancelled, the run leaves
// TP 01 and the crew sum at 0 both in memory and in the saved files.
TEST_F(PenaltyPrints, CancelledScoringStoresNoPenaltyInMemoryOrOnDisk)
{
    CourseContext ctx = context();
    ASSERT_TRUE(scoreRoute(ctx, 1, SumsFor::Results, progress));
    route->passOff(5, kTP1, 12);
    // Five crews get their point penalties, then the sums stop at the third.
    CancellingProgress cancelling(8);
    EXPECT_FALSE(scoreRoute(ctx, 1, SumsFor::Results, cancelling));
    EXPECT_EQ(cancelling.steps.size(), 8);
    EXPECT_TRUE(cancelling.steps.first().startsWith("Crew 1 of 5: "));
    EXPECT_EQ(c.routeDetails(1)[route->point(5, kTP1)].TrbTP, 0);
    EXPECT_EQ(c.routeCrews(1)[4].STrbTP, 0);
    Competition reopened;
    ASSERT_EQ(openCompetition(reopened, c.dir, dialogs), OpenOutcome::Opened);
    EXPECT_EQ(reopened.routeDetails(1)[route->point(5, kTP1)].TrbTP, 0);
    EXPECT_EQ(reopened.routeCrews(1)[4].STrbTP, 0);
}

namespace {

// Paints one page at 96 dpi on a white image of the page's size, so that pages can be compared
// pixel by pixel.
QImage pageImage(const reports::Document& doc, int page)
{
    QImage image(qRound(doc.pageSize.width()), qRound(doc.pageSize.height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    reports::paintPage(p, doc.pages[std::size_t(page)], 96);
    return image;
}

} // namespace

// The painter fills the map area with one colour and records which crews it drew. An explicit
// printMap overrides the setting in both directions. Pages without maps must match the map-free
// forms pixel for pixel. Printed maps must sit below the total and be drawn for crews 2 and 5 in
// start-number order.
TEST_F(PenaltyPrints, DebriefingFormsPrintCrewMapsAsTheSettingOrThePrintSays)
{
    const QColor colour(200, 30, 160);
    std::vector<int> drawn;
    const CrewMapPainter painter = [&](QPainter& p, const QRectF& r, int number) {
        p.fillRect(r, colour);
        drawn.push_back(number);
    };
    CourseContext ctx = context();
    const auto formsOf = [&](std::optional<bool> printMap, const CrewMapPainter& crewMap) {
        // No painter gives an empty source, as for the reference forms.
        const CrewMapSource source =
            crewMap ? CrewMapSource([&](const std::vector<int>&) { return crewMap; }) : CrewMapSource();
        const auto prepared = debriefingForms(ctx, 1, {5, 2}, progress, printMap, source);
        EXPECT_TRUE(prepared);
        return prepared ? prepared->report.prepare() : reports::Document{};
    };
    const reports::Document before = formsOf(std::nullopt, {});
    ASSERT_EQ(before.pageCount(), 2);

    struct Case {
        bool setting;
        std::optional<bool> printMap;
        bool printed;
    };
    for (const Case k : {Case{false, std::nullopt, false}, Case{true, std::nullopt, true}, Case{false, true, true},
                         Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << k.setting << " " << k.printMap.value_or(-1));
        ASSERT_TRUE(setFlightMapsOnForms(c, k.setting, dialogs));
        drawn.clear();
        const reports::Document doc = formsOf(k.printMap, painter);
        ASSERT_EQ(doc.pageCount(), 2);
        for (int page = 0; page < 2; ++page) {
            const QImage image = pageImage(doc, page);
            EXPECT_EQ(doc.pages[std::size_t(page)].has(QStringLiteral("frCrewMap")), k.printed);
            if (!k.printed) {
                // Exactly the form as it prints without maps.
                EXPECT_EQ(image, pageImage(before, page));
                continue;
            }
            const QRectF r = doc.pages[std::size_t(page)].itemsOf(QStringLiteral("frCrewMap"))[0]->rect;
            EXPECT_EQ(image.pixelColor(r.center().toPoint()), colour);
            EXPECT_GT(r.top(), doc.pages[std::size_t(page)].itemsOf(QStringLiteral("frTrbCelk"))[0]->rect.bottom());
        }
        EXPECT_EQ(drawn, (k.printed ? std::vector<int>{2, 5} : std::vector<int>{}));
    }
    // The option is kept with the competition.
    Competition reopened;
    ASSERT_EQ(openCompetition(reopened, c.dir, dialogs), OpenOutcome::Opened);
    // The last case left the setting on, and reopening reads it back.
    EXPECT_TRUE(reopened.settings.GMapaBL);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty());
}
