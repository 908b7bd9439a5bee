/*
 * Exercises the report engine from layout to output file. Layouts are built in code from bands and
 * filled from in-memory rows by Report::prepare into a Document, whose page items the tests look
 * up by object name. writePdf and writePng then write that Document out. The two local helpers
 * supply a numbered row set and a list layout that several fill tests share, so page breaks,
 * per-page bands and row order can be predicted. Separate cases cover the parsing of quoted title
 * variables and the text each TextFormat produces.
 */
#include "cancelling_progress.h"
#include "gui_app.h"

#include "reports/output.h"
#include "reports/report.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd::reports;

namespace {

// Row i holds No = i and Name "Crew i" for i from 1 to n, so the printed numbers must read 1..n in
// order; n = 0 gives an empty set.
MemoryRows numberedRows(int n)
{
    MemoryRows rows;
    for (int i = 1; i <= n; ++i)
        rows.append({{"No", i}, {"Name", QStringLiteral("Crew %1").arg(i)}});
    return rows;
}

// Bands are added in page order: a 60-unit title, a 20-unit page header, the data band of the
// given height and a 40-unit page footer. Tests rely on these heights, for example a 30-unit row
// whose bottom must stay above the footer's top.
Layout listLayout(double rowHeight)
{
    Layout l("list");
    l.addBand(BandKind::Title, "title", 60).addText("frTitle", {0, 0, 300, 20}, "[pTitle]");
    l.addBand(BandKind::PageHeader, "header", 20).addText("frHead", {0, 0, 300, 20}, "Name");
    Band& data = l.addBand(BandKind::MasterData, "MasterData1", rowHeight);
    data.addField("frNo", {0, 0, 40, 18}, "No", TextFormat::Integer);
    data.addField("frName", {40, 0, 200, 18}, "Name");
    Band& f = l.addBand(BandKind::PageFooter, "footer", 40);
    f.addText("frPage", {0, 0, 200, 18}, "Page [Page#] / [TotalPages#]");
    f.addText("frSign", {0, 20, 200, 18}, "signature").printOn = PrintOn::LastPageOnly;
    return l;
}

} // namespace

TEST(ReportVariables, QuotedTitlesPrintTheTextBetweenTheQuotes)
{
    // Outer single quotes are stripped and a doubled quote inside them becomes one, so "''''"
    // keeps only its inner pair and gives one quote. A lone quote or unquoted text comes back
    // unchanged.
    const std::pair<QString, QString> cases[] = {
        {"'Competitor''s list'", "Competitor's list"},
        {"'Starting list:  1st route  (RED)'", "Starting list:  1st route  (RED)"},
        {"''", ""},
        {"plain text", "plain text"},
        {"'", "'"},
        {"''''", "'"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ReportVariables::fromQuoted(in), out) << in.toStdString();
}

// Time values are fractions of a day: 10/24 + 5/1440 + 7/86400 is 10 h 5 min 7 s. 3599.6 s rounds
// up to 1:00:00, so seconds are rounded rather than cut. Zero, null and a zero IntegerNonZero all
// print as empty text.
TEST(ValueFormat, FormatsNumbersAndDayFractionTimes)
{
    struct Case {
        QVariant v;
        TextFormat f;
        QString out;
    } cases[] = {
        {10.0 / 24 + 5.0 / 1440 + 7.0 / 86400, TextFormat::Time, "10:05:07"},
        {0.0, TextFormat::Time, ""},
        {1e-6, TextFormat::Time, ""}, // below one second counts as empty
        {(3600.0 - 0.4) / 86400, TextFormat::Time, "1:00:00"},
        {7, TextFormat::ThreeDigits, "007"},
        {0, TextFormat::IntegerNonZero, ""},
        {0, TextFormat::Integer, "0"},
        {QVariant(), TextFormat::Integer, ""},
        {123.456, TextFormat::OneDecimal, "123.5"},
        {QString::fromUtf8("Šťastný Řehoř"), TextFormat::Plain, QString::fromUtf8("Šťastný Řehoř")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatValue(c.v, c.f), c.out) << c.out.toStdString();
}

TEST(ReportFill, HundredRowsSpanPagesInOrderWithPageCountOnEveryPage)
{
    MemoryRows rows = numberedRows(100);
    Report report(listLayout(30));
    report.setVariable("pTitle", "Results");
    report.setRows(&rows);
    const Document doc = report.prepare();

    ASSERT_GT(doc.pageCount(), 2);
    QStringList all;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const DocPage& page = doc.pages[p];
        EXPECT_EQ(page.textsOf("frPage"), QStringList{QStringLiteral("Page %1 / %2").arg(p + 1).arg(doc.pageCount())});
        EXPECT_EQ(page.textsOf("frHead").size(), 1) << "page header on every page";
        EXPECT_EQ(page.has("frTitle"), p == 0) << "title on the first page only";
        EXPECT_EQ(page.has("frSign"), p == doc.pageCount() - 1) << "signature on the last page only";
        // no row runs into the footer
        const double footerTop = doc.pageSize.height() - report.layout().margin - 40;
        for (const DocItem* item : page.itemsOf("frName"))
            EXPECT_LE(item->rect.top() + 30, footerTop + 0.01);
        // Joining frNo across all pages and comparing it with 1..100 catches any row lost,
        // repeated or reordered at a page break.
        all << page.textsOf("frNo");
    }
    QStringList expected;
    for (int i = 1; i <= 100; ++i)
        expected << QString::number(i);
    EXPECT_EQ(all, expected);
}

// With no rows the data band prints nothing, yet the page-level bands still produce one page
// numbered "Page 1 / 1".
TEST(ReportFill, EmptyRowsStillGiveOnePageWithHeadingAndFooter)
{
    MemoryRows rows;
    Report report(listLayout(30));
    report.setRows(&rows);
    const Document doc = report.prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].textsOf("frPage"), QStringList{"Page 1 / 1"});
    EXPECT_FALSE(doc.pages[0].has("frNo"));
}

// newPagePerRow starts each master row on its own page, followed by that master's detail rows and
// then the MasterFooter. The second master has no detail set, so its page holds only the heading,
// the crew line and its summary. texts() follows placement order, so each detail row gives its Mi
// field and then the master's Jmeno.
TEST(ReportFill, MasterRowsWithDetailsAndSummaryOnePagePerMaster)
{
    Layout l("forms");
    l.addBand(BandKind::PageHeader, "header", 20).addText("frHeader", {0, 0, 200, 18}, "[pTitle]");
    Band& m = l.addBand(BandKind::MasterData, "MasterData1", 20);
    m.newPagePerRow = true;
    m.addText("frCrew", {0, 0, 300, 18}, "Crew: [Jmeno]");
    Band& d = l.addBand(BandKind::DetailData, "DetailData1", 20);
    d.addField("frMi", {0, 0, 60, 18}, "Mi");
    // a detail row sees its master's fields when it has none of its own
    d.addText("frOwner", {60, 0, 200, 18}, "[Jmeno]");
    l.addBand(BandKind::MasterFooter, "summary", 20).addField("frSum", {0, 0, 60, 18}, "Sum");

    MemoryRows crews(
        {{{"Jmeno", "Novák"}, {"Sum", 5}}, {{"Jmeno", "Dvořák"}, {"Sum", 0}}, {{"Jmeno", "Malý"}, {"Sum", 7}}});
    crews.setDetail(0, {{{"Mi", "SP"}}, {{"Mi", "TP 01"}}});
    crews.setDetail(2, {{{"Mi", "SP"}}, {{"Mi", "TP 01"}}, {{"Mi", "FP"}}});
    Report report(l);
    report.setVariable("pTitle", "Debriefing");
    report.setRows(&crews);
    const Document doc = report.prepare();

    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.pages[0].texts(), (QStringList{"Debriefing", "Crew: Novák", "SP", "Novák", "TP 01", "Novák", "5"}));
    EXPECT_EQ(doc.pages[1].texts(), (QStringList{"Debriefing", "Crew: Dvořák", "0"}));
    EXPECT_EQ(doc.pages[2].textsOf("frMi"), (QStringList{"SP", "TP 01", "FP"}));
}

// 60 detail rows of 20 units need 1200 units. With minHeight 12 the rows may shrink to keep the
// master on one page, so their pitch lands between 12 and 20. With 0 no shrinking is allowed: the
// rows keep a 20-unit pitch and spill onto a second page that repeats the crew line.
TEST(ReportFill, DetailsOfAMasterGetLowerToKeepItsPageOrRepeatItOnTheNext)
{
    ensureGuiApp();
    struct Case {
        double minHeight;
        int pages;
    } cases[] = {{12, 1}, {0, 2}}; // 60 rows of 20 need more than a page
    for (const Case c : cases) {
        SCOPED_TRACE(c.minHeight);
        Layout l("forms");
        Band& m = l.addBand(BandKind::MasterData, "MasterData1", 20);
        m.newPagePerRow = true;
        m.addText("frCrew", {0, 0, 300, 18}, "Crew: [Jmeno]");
        Band& d = l.addBand(BandKind::DetailData, "DetailData1", 20);
        d.centredTexts = true;
        d.minHeight = c.minHeight;
        d.addField("frMi", {0, 1, 60, 18}, "Mi");
        l.addBand(BandKind::MasterFooter, "summary", 40).addField("frSum", {0, 0, 60, 18}, "Sum");
        MemoryRows crews({{{"Jmeno", "Novák"}, {"Sum", 5}}});
        std::vector<QVariantMap> points;
        for (int i = 1; i <= 60; ++i)
            points.push_back({{"Mi", QStringLiteral("TP %1").arg(i)}});
        crews.setDetail(0, points);
        Report report(l);
        report.setRows(&crews);
        const Document doc = report.prepare();

        ASSERT_EQ(doc.pageCount(), c.pages);
        QStringList all;
        for (const DocPage& page : doc.pages) {
            EXPECT_EQ(page.textsOf("frCrew"), QStringList{"Crew: Novák"}); // no sheet without its crew
            all << page.textsOf("frMi");
            for (const DocItem* item : page.itemsOf("frMi"))
                EXPECT_LE(item->rect.bottom(), doc.pageSize.height() - l.margin);
        }
        EXPECT_EQ(all.size(), 60);
        EXPECT_EQ(doc.pages.back().textsOf("frSum"), QStringList{"5"});
        const auto first = doc.pages[0].itemsOf("frMi");
        // The distance between the tops of the first two detail items is the row height the engine
        // actually used.
        const double pitch = first[1]->rect.top() - first[0]->rect.top();
        if (c.minHeight > 0) {
            EXPECT_LT(pitch, 20);
            EXPECT_GE(pitch, c.minHeight);
        } else {
            EXPECT_DOUBLE_EQ(pitch, 20);
        }
    }
}

// The group header prints before the first row and again only when Skup changes. Values 1, 1, 2
// yield a header before a and before c, but not before b.
TEST(ReportFill, GroupHeaderPrintsWhenTheGroupChanges)
{
    Layout l("groups");
    Band& g = l.addBand(BandKind::GroupHeader, "GroupHeader1", 20);
    g.groupField = "Skup";
    g.addText("frGroup", {0, 0, 200, 18}, "Group No. [Skup]");
    l.addBand(BandKind::MasterData, "MasterData1", 20).addField("frName", {0, 0, 200, 18}, "Name");
    MemoryRows rows({{{"Skup", 1}, {"Name", "a"}}, {{"Skup", 1}, {"Name", "b"}}, {{"Skup", 2}, {"Name", "c"}}});
    Report report(l);
    report.setRows(&rows);
    EXPECT_EQ(report.prepare().pages[0].texts(), (QStringList{"Group No. 1", "a", "b", "Group No. 2", "c"}));
}

// Objects are found by name in the layout and changed before the Report is built. printIf keeps
// frNo only on even rows, but the band of each odd row still takes its 30 units.
TEST(ReportFill, ObjectsFoundByNameCanBeHiddenMovedAndConditioned)
{
    Layout l = listLayout(30);
    l.object("frName")->visible = false;
    l.object("frNo")->printIf = [](const RowContext& c) { return c.intField("No") % 2 == 0; };
    l.object("frNo")->rect.moveTop(7);
    MemoryRows rows = numberedRows(4);
    Report report(l);
    report.setRows(&rows);
    const Document doc = report.prepare();
    EXPECT_FALSE(doc.pages[0].has("frName"));
    EXPECT_EQ(doc.pages[0].textsOf("frNo"), (QStringList{"2", "4"}));
    const auto items = doc.pages[0].itemsOf("frNo");
    // the second printed row is two rows (60 units) below the first
    EXPECT_DOUBLE_EQ(items[1]->rect.top() - items[0]->rect.top(), 60);
}

// Both writers return an empty string on success and an error message otherwise. A failed PDF
// write must name the path and leave no file behind, and a PNG request for a page index the
// document lacks must also fail.
TEST(ReportOutput, WritesPdfAndPngAndReportsAnUnwritablePath)
{
    ensureGuiApp();
    MemoryRows rows = numberedRows(60);
    Report report(listLayout(30));
    report.setRows(&rows);
    const Document doc = report.prepare();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("list.pdf");
    EXPECT_EQ(writePdf(doc, pdf), QString());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every PDF begins with "%PDF", so this confirms the format without parsing the file.
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_EQ(writePng(doc, 0, dir.filePath("p1.png")), QString());
    EXPECT_TRUE(QImage(dir.filePath("p1.png")).width() > 0);

    const QString bad = dir.filePath("no/such/dir/list.pdf");
    const QString message = writePdf(doc, bad);
    EXPECT_TRUE(message.contains(bad)) << message.toStdString();
    EXPECT_FALSE(QFile::exists(bad));
    EXPECT_FALSE(writePng(doc, 99, dir.filePath("x.png")).isEmpty());

    // One step per page; a cancel in the middle writes nothing.
    CancellingProgress watching;
    EXPECT_EQ(writePdf(doc, pdf, &watching), QString());
    EXPECT_EQ(watching.steps.size(), doc.pageCount());
    EXPECT_EQ(watching.steps.first(), QStringLiteral("Page 1 of %1").arg(doc.pageCount()));
    const QString cancelledPdf = dir.filePath("cancelled.pdf");
    CancellingProgress cancelling(2);
    EXPECT_TRUE(writePdf(doc, cancelledPdf, &cancelling).contains("cancelled"));
    EXPECT_FALSE(QFile::exists(cancelledPdf));
}
