/*
 * Checks the prepared documents of every report layout against fixture data: headings, page
 * breaks, row heights, column order, which fields show, and where texts sit. Each test builds a
 * fixtures::Sample and changes its heading, variables or rows where needed. It then calls prepare
 * and inspects the resulting pages through item names, texts and rectangles. lineOf rebuilds one
 * printed line from positions, so a whole table row can be compared in left-to-right order. Tests
 * that load pictures or lay out full-size long routes call ensureGuiApp first.
 */
#include "fixtures.h"
#include "gui_app.h"

#include "data/routes.h"
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"
#include "reports/tables/settings_heading.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <cstring>

#include <gtest/gtest.h>

using namespace rd::reports;
namespace L = rd::reports::layouts;

namespace {

// This prepares the default sample of the named layout with `crews` rows. Tests that need a
// changed heading, variables or rows build the Sample themselves instead.
Document prepared(const QString& name, int crews = 12)
{
    fixtures::Sample s = fixtures::sample(name, crews);
    return s.report.prepare();
}

// Texts of a page that stand on one printed line with the given text.
QStringList lineOf(const DocPage& page, const QString& text)
{
    // The anchor is the first text item equal to `text`. If no item has it, the result is empty,
    // so comparing it with an expected line fails cleanly instead of crashing.
    const DocItem* anchor = nullptr;
    for (const DocItem& i : page.items)
        if (i.kind == ObjectKind::Text && i.text == text) {
            anchor = &i;
            break;
        }
    if (!anchor)
        return {};
    std::vector<const DocItem*> line;
    for (const DocItem& i : page.items)
        if (i.kind == ObjectKind::Text && std::abs(i.rect.center().y() - anchor->rect.center().y()) < 3)
            line.push_back(&i);
    std::sort(line.begin(), line.end(), [](auto a, auto b) { return a->rect.left() < b->rect.left(); });
    QStringList out;
    for (auto* i : line)
        out << i->text;
    return out;
}

} // namespace

TEST(Layouts, EveryLayoutPrintsItsHeadingAndNoTextRunsIntoAnother)
{
    for (const QString& name : fixtures::sampleNames()) {
        SCOPED_TRACE(name.toStdString());
        const Document doc = prepared(name);
        ASSERT_GE(doc.pageCount(), 1);
        const DocPage& first = doc.pages[0];
        EXPECT_EQ(first.textsOf("frNazev"), QStringList{QString::fromUtf8("Mistrovství ČR v navigačním létání")});
        EXPECT_EQ(first.textsOf("frNazReportu").size(), 1);
        for (const DocPage& page : doc.pages) {
            const DocPage& p = page;
            for (const DocItem& item : p.items)
                EXPECT_LE(item.rect.right(), doc.pageSize.width() - mm(10) + 0.5) << item.name.toStdString();
            for (size_t a = 0; a < p.items.size(); ++a)
                for (size_t b = a + 1; b < p.items.size(); ++b) {
                    const DocItem& x = p.items[a];
                    const DocItem& y = p.items[b];
                    // Only text-to-text pairs are checked, because frames and rules are meant to
                    // lie under texts.
                    if (x.kind != ObjectKind::Text || y.kind != ObjectKind::Text)
                        continue;
                    const QRectF overlap = x.rect.intersected(y.rect);
                    // An overlap must exceed half a unit in both directions to count. Texts that
                    // merely share a border still pass.
                    EXPECT_FALSE(overlap.width() > 0.5 && overlap.height() > 0.5)
                        << x.name.toStdString() << " '" << x.text.toStdString() << "' overlaps " << y.name.toStdString()
                        << " '" << y.text.toStdString() << "'";
                }
        }
    }
}

TEST(Layouts, RowHeightFollowsTheRowCountAndTextsAreCentred)
{
    // Each expected band height is checked at both ends of its row-count range. For example, 15
    // and 16 mark the step from 46 to 36. Heights fall up to 40 rows, rise again at 41, then fall
    // again.
    const std::pair<int, int> cases[] = {{1, 46},  {15, 46}, {16, 36}, {20, 36}, {21, 25}, {30, 25}, {31, 19},
                                         {40, 19}, {41, 33}, {50, 33}, {51, 28}, {60, 28}, {61, 24}, {70, 24},
                                         {71, 21}, {80, 21}, {81, 18}, {90, 18}, {91, 17}, {99, 17}};
    for (auto [rows, height] : cases)
        EXPECT_EQ(DejVyskuDataBanduDleRecCount(rows), height) << rows;

    // 41 crews: rows 33 units apart, the frame as high as the row, the
    // 18-unit texts 7 units below its top.
    const Document doc = prepared("frxJmena", 41);
    const auto names = doc.pages[0].itemsOf("frJmeno");
    const auto frames = doc.pages[0].itemsOf("frVyskaShape");
    ASSERT_GE(names.size(), 2u);
    EXPECT_DOUBLE_EQ(names[1]->rect.top() - names[0]->rect.top(), 33);
    EXPECT_DOUBLE_EQ(frames[0]->rect.height(), 33);
    EXPECT_DOUBLE_EQ(names[0]->rect.top() - frames[0]->rect.top(), 7);
    // This layout's place field is frPocetZav, printed once per crew. Across all pages of the
    // document, 41 crews give 41 texts.
    EXPECT_EQ(doc.textsOf("frPocetZav").size(), 41);
}

TEST(Layouts, OfficialsSignOnlyOnTheLastPageAndOnlyWhenNamed)
{
    // 100 crews force more than one page, so the last-page-only rules are tested on pages where
    // they must not apply.
    fixtures::Sample s = fixtures::sample("frxVys_E", 100);
    CommonHeading h = fixtures::heading("Official results");
    // With the judge's name cleared, every judge item must disappear from every page, while the
    // director and jury still sign on the last page.
    h.judge.clear();
    fillCommonHeading(s.report, h);
    applyRowHeight(s.report.layout(), 100, "frUmist");
    const Document doc = s.report.prepare();
    ASSERT_GE(doc.pageCount(), 2);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const DocPage& page = doc.pages[p];
        const bool last = p == doc.pageCount() - 1;
        // Every page prints its number out of the total. For example, the first of two pages shows
        // "Page 1 / 2".
        EXPECT_EQ(page.textsOf("frPage"), QStringList{QStringLiteral("Page %1 / %2").arg(p + 1).arg(doc.pageCount())});
        EXPECT_FALSE(page.has("frJmJudge") || page.has("frCaptionJudge") || page.has("frMemoPodtrzitko"));
        EXPECT_EQ(page.textsOf("frJmDirector"), last ? QStringList{QString::fromUtf8("Květa Šťastná")} : QStringList{});
        EXPECT_EQ(page.has("frMemoPodtrzitko1"), last);
        EXPECT_EQ(page.textsOf("frCaptionJury"), last ? QStringList{"jury president"} : QStringList{});
    }
    EXPECT_EQ(doc.textsOf("frUmist").size(), 100);
    // The last place is "100", and there are 100 place texts in all, so no crew is lost or
    // repeated at a page break.
    EXPECT_EQ(doc.textsOf("frUmist").last(), "100");
}

TEST(Layouts, FooterPrintsTheCompetitionsWebTextOnlyWhenItHasOne)
{
    rd::Settings settings;
    // Both an empty and a set web text are tried. The empty one must leave no frWebStr item at
    // all, not even an empty one.
    for (const QString& web : {QString(), QStringLiteral("www.rally.cz")}) {
        settings.GWww = web;
        fixtures::Sample s = fixtures::sample("frxJmena", 3);
        fillCommonHeading(s.report, headingFromSettings(settings, "Competitors", {}));
        const Document doc = s.report.prepare();
        EXPECT_EQ(doc.pages[0].textsOf("frWebStr"), web.isEmpty() ? QStringList{} : QStringList{web});
    }
}

TEST(Layouts, LogosTakeTheFirstPictureThatLoadsAndPassOverTheRest)
{
    ensureGuiApp(); // image format plugins
    // Pictures go in a Pictures folder inside a temporary competition folder. loadHeadingPicture
    // takes that folder and a picture number.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Pictures");
    const QString pictures = dir.filePath("Pictures");
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // Picture1: corrupt bmp, empty ico, good jpg, later png -> the jpg
    {
        QFile f(pictures + "/Picture1.bmp");
        f.open(QIODevice::WriteOnly);
        f.write("BM not really");
    }
    {
        QFile f(pictures + "/Picture1.ico");
        // The file is opened for writing and closed with nothing written, so it exists but is
        // empty.
        f.open(QIODevice::WriteOnly);
    }
    // The suffix is upper case, and this picture is still the one expected, so lookup must not
    // depend on the suffix's case.
    ASSERT_TRUE(logo.save(pictures + "/Picture1.JPG", "JPG"));
    QImage other(10, 10, QImage::Format_RGB32);
    // This png would load as well. Expecting the jpg shows that the search stops at the first
    // picture that loads.
    ASSERT_TRUE(other.save(pictures + "/Picture1.png", "PNG"));
    // Picture2: only a metafile -> nothing
    {
        QFile f(pictures + "/Picture2.wmf");
        f.open(QIODevice::WriteOnly);
        // Only a few bytes are written, and nothing is expected to load from them.
        f.write("\xd7\xcd\xc6\x9a");
    }

    // The 40×20 size identifies the jpg, since the png is 10×10.
    EXPECT_EQ(loadHeadingPicture(pictures, 1).size(), QSize(40, 20));
    EXPECT_TRUE(loadHeadingPicture(pictures, 2).isNull());
    // A folder that does not exist gives a null image rather than an error.
    EXPECT_TRUE(loadHeadingPicture(dir.filePath("missing"), 1).isNull());

    fixtures::Sample s = fixtures::sample("frxChyby");
    CommonHeading h = fixtures::heading("Mistakes");
    // The heading's competition folder leads the layout to the pictures. Picture1 prints, and
    // Picture2, which loads nothing, leaves no item.
    h.competitionDir = dir.path();
    fillCommonHeading(s.report, h);
    const Document doc = s.report.prepare();
    EXPECT_TRUE(doc.pages[0].has("Picture1"));
    EXPECT_FALSE(doc.pages[0].has("Picture2"));
}

TEST(Layouts, StartingListGroupsCrewsAndShowsCategoriesOnlyWhenAsked)
{
    fixtures::Sample s = fixtures::sample("frxPorSt");
    Document doc = s.report.prepare();
    EXPECT_EQ(doc.pages[0].textsOf("frSkup"), (QStringList{"1", "2"}));
    // The row is found through its start time, and the whole line is compared in left-to-right
    // column order.
    EXPECT_EQ(lineOf(doc.pages[0], "9:00:00"),
              (QStringList{"1", QString::fromUtf8("Petr Dvořák / Karel Malý"), "Aeroklub Hradec", "OK-A00", "80",
                           "8:30:00", "9:00:00", "LTC"}));
    EXPECT_TRUE(doc.pages[0].has("hfrVyb"));

    // Rows are edited in place through s.rows. The report still reads them, so preparing again
    // shows the change without building a new sample.
    for (int i = 0; i < s.rows->rowCount(); ++i)
        s.rows->row(i)["Vyb"] = false;
    doc = s.report.prepare();
    // When no crew is marked, both the column heading and its cells disappear.
    EXPECT_FALSE(doc.pages[0].has("hfrVyb"));
    EXPECT_FALSE(doc.pages[0].has("frVyb"));
}

TEST(Layouts, FlightPlansPrintOnePagePerCrewWithThePointRules)
{
    struct Case {
        const char* name;
        bool zero;
        bool legTimes;
    };
    // frxNP_Real runs both with and without leg times; frxNP_Zero runs only with them.
    for (const Case c :
         {Case{"frxNP_Zero", true, true}, Case{"frxNP_Real", false, true}, Case{"frxNP_Real", false, false}}) {
        SCOPED_TRACE(std::string(c.name) + (c.legTimes ? " with leg times" : " without"));
        fixtures::Sample s = fixtures::sample(c.name, 3);
        // sample always builds the layout with leg times on. The report is rebuilt here to choose
        // the flag, so the heading, the airfield variable and the rows are set on it again.
        s.report = Report(c.zero ? L::frxNP_Zero(c.legTimes) : L::frxNP_Real(c.legTimes));
        fillCommonHeading(s.report, fixtures::heading("Flight plan:  1st route  (RED)"));
        s.report.setVariable("pJmLet", QString::fromUtf8("Jaroměř"));
        s.report.setRows(s.rows.get());
        const Document doc = s.report.prepare();
        ASSERT_EQ(doc.pageCount(), 3);
        const DocPage& second = doc.pages[1]; // the crew without wind
        EXPECT_EQ(second.textsOf("frWind"), QStringList{"Wind: 000 deg / 0 Kts"});
        EXPECT_EQ(doc.pages[0].textsOf("frWind"), QStringList{"Wind: 045 deg / 12 Kts"});
        // A zero-time plan prints its start as 0:00:00; a real plan prints the crew's own start
        // time.
        EXPECT_EQ(second.textsOf("frCasSt"), QStringList{c.zero ? "0:00:00" : "9:02:00"});
        EXPECT_EQ(second.textsOf("frMi"), (QStringList{"SP", "TP 01", "iFP", "iSP", "TP 02", "FP"}));
        EXPECT_EQ(second.textsOf("frCas").first(), c.zero ? "0:08:00" : "9:10:00");
        // ground speed neither on SP (leg 0) nor on the iSP
        EXPECT_EQ(second.textsOf("frTR"), (QStringList{"96.5", "101.2", "88.0", "93.3"}));
        // Azimuths are printed with three digits, zero-padded, as in "015".
        EXPECT_EQ(second.textsOf("frAzimBr"), (QStringList{"132", "270", "015", "201"}));
        EXPECT_EQ(second.textsOf("frVyskaMax"), (QStringList{"1500", "2500"}));
        EXPECT_TRUE(second.textsOf("frRemark").contains(QString::fromUtf8("TOUCH AND GO AIRFIELD - Jaroměř")));
        EXPECT_EQ(second.has("frCasNaUs"), c.legTimes);
        EXPECT_EQ(second.has("frMemoHMS"), c.legTimes);
        // units in brackets are printed, not taken for fields
        EXPECT_EQ(second.textsOf("hInbound"), QStringList{"Inbound\ntrack\n[deg]"});
        EXPECT_EQ(second.textsOf("hMax"), QStringList{"Max. [fts]"});
        // The crew name prints only on real-time plans.
        EXPECT_EQ(second.has("frJmeno"), !c.zero);
        EXPECT_EQ(second.textsOf("frCasDoLnd"),
                  QStringList{"Actual time over FP + 0:30:00 = latest time for handing over answer sheet."});
    }
}

TEST(Layouts, DebriefingFormShowsOnlyTheValuesEachPointCarries)
{
    const Document doc = prepared("frxBL", 3);
    // Each crew gets its own page, so 3 crews give 3 pages.
    ASSERT_EQ(doc.pageCount(), 3);
    const DocPage& p = doc.pages[0];
    EXPECT_EQ(p.textsOf("frMi"), (QStringList{"T/O", "SP", "TP 01", "TP 02", "FP", "LND"}));
    // No circling, no altitudes; this crew's logger shows passages but no take-off.
    EXPECT_EQ(lineOf(p, "T/O"), (QStringList{"T/O", "9:00:00", "0", "No take-off found in the logger file"}));
    EXPECT_EQ(lineOf(doc.pages[1], "T/O").size(), 4) << "the others' loggers show their take-off";
    EXPECT_EQ(lineOf(p, "SP"), (QStringList{"SP", "9:08:00", "9:08:03", "3", "0"})); // no altitudes
    EXPECT_EQ(lineOf(p, "TP 02"), (QStringList{"TP 02", "0", "0", "100"})); // invalid: no times, no timing penalty
    EXPECT_EQ(p.textsOf("frTrbCelk"), QStringList{"509"});
    EXPECT_EQ(p.textsOf("frSTrbLnd1"), QStringList{"80"});
    EXPECT_EQ(p.textsOf("frTrbLnd13"), QStringList{"50"});
    // The third crew's page shows that crew's own start position.
    EXPECT_EQ(doc.pages[2].textsOf("frPorSt"), QStringList{"Start sequence: 3"});
}

TEST(Layouts, ResultColumnsFollowTheRouteOrder)
{
    // GREEN flown first, RED second, no third or fourth route
    Document doc = prepared("frxVys", 2);
    // The line is found by the crew name. After place, name, club, type and registration come the
    // two flown routes and their total: 201 + 101 = 302.
    EXPECT_EQ(lineOf(doc.pages[0], QString::fromUtf8("Jan Novák / Karel Malý")),
              (QStringList{"2", QString::fromUtf8("Jan Novák / Karel Malý"), QString::fromUtf8("Aeroklub Příbram"),
                           "C-152", "OK-B01", "201", "101", "302"}));
    doc = prepared("frxVysLnd", 1);
    EXPECT_EQ(doc.pages[0].textsOf("frRoute1"), QStringList{"20"});
    EXPECT_EQ(doc.pages[0].textsOf("frRoute2"), QStringList{"10"});
    // Only two routes are flown, so there is no third route column.
    EXPECT_FALSE(doc.pages[0].has("frRoute3"));
    doc = prepared("frxVysLnd2", 1);
    // mid(5) skips the first five texts of the line. The rest are four landing values and their
    // sum: 11 + 9 + 4 + 6 = 30.
    EXPECT_EQ(lineOf(doc.pages[0], "80").mid(5), (QStringList{"11", "9", "4", "6", "30"}));

    doc = prepared("frxVys_E", 3);
    EXPECT_EQ(doc.pages[0].textsOf("frNavig"), (QStringList{"200", "10", "20"}));
}

TEST(Layouts, TeamResultsPrintPlaceFirstAndTotalLast)
{
    const Document doc = prepared("frxVysTeam");
    const DocPage& p = doc.pages[0];
    EXPECT_EQ(p.textsOf("frUmist"), (QStringList{"1", "2"}));
    EXPECT_EQ(p.textsOf("frAK"), (QStringList{QString::fromUtf8("Aeroklub Příbram"),
                                              QString::fromUtf8("Aeroklub Příbram"), "LK Kolín", "LK Kolín"}));
    EXPECT_EQ(p.textsOf("frSumTrbTeam"), (QStringList{"600", "1500"}));
    const auto dashes = p.itemsOf("frDashLine");
    ASSERT_EQ(dashes.size(), 2u);
    // Each of the two teams is closed by one rule, and the rule must be dashed.
    EXPECT_TRUE(dashes[0]->dashed);
    // the rule closes the third row of the team, at the bottom of its band
    const auto frames = p.itemsOf("frVyskaShape");
    EXPECT_DOUBLE_EQ(dashes[0]->rect.top(), frames[2]->rect.bottom());
}

TEST(Layouts, PenaltyReportListsCirclingOnlyCrewsWithAltitudeZero)
{
    const Document doc = prepared("frxChyby");
    EXPECT_EQ(lineOf(doc.pages[0], "3"), (QStringList{"3", QString::fromUtf8("Řehoř Šťastný"), "200", "0", "0"}));
    EXPECT_EQ(doc.pages[0].textsOf("hfrSTrbVyskaMin"), QStringList{"Altitude min."});
}

TEST(Layouts, FormsAndPlansOfTheLongestRouteKeepEachCrewOnOnePage)
{
    ensureGuiApp();
    constexpr int kLongestRoute = 37; // rows the course table allows a route
    for (const char* name : {"frxBL", "frxNP_Real", "frxNP_Zero"}) {
        SCOPED_TRACE(name);
        // every text at full size too, so the headings take all the room they can
        fixtures::Sample s = fixtures::fullSizeSample(name, 3);
        for (int crew = 0; crew < 3; ++crew)
            s.rows->setDetail(crew, fixtures::routePoints(kLongestRoute, (9 * 60 + 2 * crew) / 1440.0));
        const Document doc = s.report.prepare();
        ASSERT_EQ(doc.pageCount(), 3);
        const bool zero = std::strcmp(name, "frxNP_Zero") == 0;
        for (const DocPage& page : doc.pages) {
            // the crew (zero time: its group and airspeed) heads its one page ...
            EXPECT_EQ(page.textsOf(zero ? "frSkp" : "frJmeno"),
                      QStringList{zero ? "Group No.  99" : "Crew: " + fixtures::fullText(40)});
            EXPECT_EQ(page.textsOf(zero ? "frPVR" : "frPorSt").size(), 1);
            // ... with all its points on rows that stay legible
            const auto points = page.itemsOf("frMi");
            // All 37 points must fit on one page. No point may shrink below kMinPointSize or 10
            // units of height to get there.
            ASSERT_EQ(int(points.size()), kLongestRoute);
            for (const DocItem* point : points) {
                EXPECT_GE(point->style.pointSize, kMinPointSize);
                EXPECT_GE(point->rect.height(), 10);
            }
            EXPECT_EQ(page.textsOf("frVerPrg"), QStringList{"RallyDesk"});
        }
        // The closing item is checked on the first page only. It is the total on forms and the
        // handing-over note on plans.
        EXPECT_TRUE(doc.pages[0].has(std::strcmp(name, "frxBL") == 0 ? "frTrbCelk" : "frCasDoLnd"));
    }
}

TEST(Layouts, LandingResultsGroupEachRoutesTwoLandingsUnderItsHeading)
{
    ensureGuiApp();
    const Document doc = prepared("frxVysLnd2", 3);
    const DocPage& page = doc.pages[0];
    // Returns the left edge of the first item with that name, or -1 when the page has none.
    const auto lineX = [&](const QString& name) {
        const auto lines = page.itemsOf(name);
        return lines.empty() ? -1.0 : lines[0]->rect.left();
    };
    const auto frames = page.itemsOf("frVyskaShape");
    ASSERT_EQ(frames.size(), 3u);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const DocItem* heading = page.itemsOf(QStringLiteral("hfrRoute%1").arg(k))[0];
        const DocItem* no1 = page.itemsOf(QStringLiteral("hfrRoute%1Lnd1").arg(k))[0];
        const DocItem* no2 = page.itemsOf(QStringLiteral("hfrRoute%1Lnd2").arg(k))[0];
        // Headings are worded from the route's place in the flown order.
        EXPECT_EQ(heading->text, QStringLiteral("%1 route").arg(rd::flownOrderOrdinal(k)));
        const double left = lineX(QStringLiteral("hfrRouteSep%1").arg(k));
        // For route 4 the right-hand separator is number 5, the one before the total.
        const double right = lineX(QStringLiteral("hfrRouteSep%1").arg(k + 1));
        // lines part the route from its neighbours, in the heading ...
        EXPECT_LT(left, no1->rect.left());
        EXPECT_GT(right, no2->rect.right());
        EXPECT_GE(heading->rect.left(), left);
        EXPECT_LE(heading->rect.right(), right);
        // ... its name stands over both its landings, ruled off from them ...
        EXPECT_LT(heading->rect.left(), no1->rect.right());
        EXPECT_GT(heading->rect.right(), no2->rect.left());
        const DocItem* rule = page.itemsOf(QStringLiteral("hfrRouteRule%1").arg(k))[0];
        EXPECT_LE(heading->rect.bottom(), rule->rect.top());
        EXPECT_LE(rule->rect.top(), no1->rect.top());
        // ... and down every row
        const auto rowLines = page.itemsOf(QStringLiteral("frRouteSep%1").arg(k));
        ASSERT_EQ(rowLines.size(), 3u);
        // Each row has one separator per route, and it runs from the top to the bottom of that
        // row's frame.
        for (std::size_t r = 0; r < 3; ++r) {
            EXPECT_DOUBLE_EQ(rowLines[r]->rect.left(), left);
            EXPECT_DOUBLE_EQ(rowLines[r]->rect.top(), frames[r]->rect.top());
            EXPECT_DOUBLE_EQ(rowLines[r]->rect.bottom(), frames[r]->rect.bottom());
        }
    }
    EXPECT_EQ(page.itemsOf("frRouteSep5").size(), 3u); // before the total
}
