/*
 * Checks painted report objects: one that takes the room from below its band to the page end grows
 * or shrinks with that room and is left out below its minimum height, without ever adding a page.
 * Painted drawings reach a PDF as vectors, and the debriefing form "frxBL" places each crew's
 * picture between its sums and its page footer. Helpers render a prepared page to an image and
 * find the rows holding the map colour, so placement is checked both from the document items and
 * on the pixels. Painters are recorded while the report is prepared and called only when a page is
 * painted.
 */
#include "fixtures.h"
#include "gui_app.h"

#include "reports/layouts/layouts.h"
#include "reports/output.h"
#include "reports/report.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd::reports;
namespace L = rd::reports::layouts;

namespace {

// colouredRows treats exact matches of this colour as picture pixels.
const QColor kMapColour(0, 170, 85);

// Fills its rectangle with the map colour and notes whose picture it drew.
L::CrewPainter colourPainter(std::vector<int>* drawn = nullptr)
{
    // The start number is recorded each time a picture is painted; a null pointer records nothing.
    return [drawn](QPainter& p, const QRectF& r, int startNumber) {
        p.fillRect(r, kMapColour);
        if (drawn)
            drawn->push_back(startNumber);
    };
}

QImage rendered(const Document& doc, int page, double dpi = 96)
{
    // Page units are scaled by dpi/96, so at the default 96 dpi one unit is one pixel and item
    // rectangles compare directly with image rows.
    QImage image(qRound(doc.pageSize.width() * dpi / 96), qRound(doc.pageSize.height() * dpi / 96),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintPage(p, doc.pages[std::size_t(page)], dpi);
    return image;
}

// The top and bottom image rows that hold the map colour; {-1, -1} when none.
std::pair<int, int> colouredRows(const QImage& image)
{
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == kMapColour) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

double bottomOf(const DocPage& page, const QString& name)
{
    double bottom = 0;
    // The lowest bottom edge among items of that name, or 0 if there are none.
    for (const DocItem* item : page.itemsOf(name))
        bottom = std::max(bottom, item->rect.bottom());
    return bottom;
}

double topOfFooter(const Document& doc, const DocPage& page)
{
    const auto footer = page.itemsOf(QStringLiteral("frVerPrg"));
    // The top of the first "frVerPrg" item, or the page height when the page has none.
    return footer.empty() ? doc.pageSize.height() : footer.front()->rect.top();
}

// A form-like layout: crew, its detail rows, its sums, a picture after them.
Layout pictureLayout(double minHeight)
{
    Layout l("pictures");
    Band& crew = l.addBand(BandKind::MasterData, "crew", 20);
    // Each crew starts a new page, so one crew must fit on one page for the picture rules to hold.
    crew.newPagePerRow = true;
    crew.addField("frName", {0, 0, 200, 18}, "Name");
    l.addBand(BandKind::DetailData, "points", 40).addField("frMi", {0, 0, 60, 18}, "Mi");
    Band& sums = l.addBand(BandKind::MasterFooter, "sums", 20);
    sums.addField("frSum", {0, 0, 60, 18}, "Sum");
    // The picture starts 24 below the sums band's top; frSum is 18 high, so its top lies 6 below
    // frSum's bottom.
    sums.addPaintedToPageEnd("frPicture", 0, 24, 300, minHeight, [](const RowContext& c) -> PagePainter {
        // A row with No = 0 gets an empty painter, which must produce no item at all.
        if (c.intField("No") == 0)
            return {}; // no drawing for this row
        const QString name = c.field("Name").toString();
        return [name](QPainter& p, const QRectF& r) { p.drawText(r, name); };
    });
    // The 30-unit page footer is why pageBottom subtracts 30 after the margin.
    l.addBand(BandKind::PageFooter, "footer", 30).addText("frPage", {0, 0, 200, 18}, "[Page#]");
    return l;
}

} // namespace

TEST(PaintedObjects, TakeTheRestOfThePageOrAreLeftOutButNeverAddAPage)
{
    ensureGuiApp();
    const Layout l = pictureLayout(mm(40));
    const double pageBottom = l.pageSize.height() - l.margin - 30;
    struct Case {
        int points;
        int number;
        bool printed;
    };
    // 40 units a point: 20 points leave about 173 units (46 mm), 21 only 133.
    for (const Case c : {Case{0, 1, true}, Case{20, 2, true}, Case{21, 3, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.points);
        MemoryRows crews({{{"Name", "Crew"}, {"No", c.number}, {"Sum", 5}}});
        std::vector<QVariantMap> points(std::size_t(c.points), QVariantMap{{"Mi", "TP"}});
        crews.setDetail(0, points);
        Report report(l);
        report.setRows(&crews);
        const Document doc = report.prepare();
        ASSERT_EQ(doc.pageCount(), 1);
        const auto pictures = doc.pages[0].itemsOf("frPicture");
        ASSERT_EQ(pictures.size(), c.printed ? 1u : 0u);
        if (!c.printed)
            continue;
        const QRectF r = pictures[0]->rect;
        // frSum's bottom plus 6 is the 24 offset minus frSum's 18-unit height.
        EXPECT_NEAR(r.top(), bottomOf(doc.pages[0], "frSum") + 6, 0.01);
        EXPECT_NEAR(r.bottom(), pageBottom, 0.01);
        EXPECT_GE(r.height(), mm(40));
        EXPECT_EQ(r.left(), l.margin);
        EXPECT_EQ(r.width(), 300);
    }
}

TEST(PaintedObjects, PrintAsVectorsIntoThePdf)
{
    ensureGuiApp();
    Layout l("vector");
    l.addBand(BandKind::MasterData, "row", 300).addPainted("frPath", {0, 0, 300, 300}, [](const RowContext&) {
        return PagePainter([](QPainter& p, const QRectF& r) {
            QPolygonF line;
            for (int i = 0; i < 500; ++i)
                line << QPointF(r.left() + i * 0.6, r.top() + (i % 7) * 20);
            p.setPen(QPen(kMapColour, 1));
            p.drawPolyline(line);
        });
    });
    MemoryRows rows({{{"No", 1}}});
    Report report(l);
    report.setRows(&rows);
    QTemporaryDir dir;
    const QString path = dir.filePath("vector.pdf");
    // writePdf returns an empty string when it succeeds.
    ASSERT_EQ(writePdf(report.prepare(), path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    // Qt deflates page content, so the path itself is not readable here; a
    // drawing that became a bitmap would show as an image object.
    EXPECT_FALSE(pdf.contains("/Subtype /Image")) << "the drawing must not become a bitmap";

    // The same page with a bitmap shows one, so the check above can fail.
    QImage bitmap(40, 40, QImage::Format_RGB32);
    // A control: with a real bitmap the same search must find an image object.
    bitmap.fill(kMapColour);
    l.band("row")->addPicture("frBitmap", {0, 0, 40, 40}).image = bitmap;
    Report withBitmap(l);
    withBitmap.setRows(&rows);
    ASSERT_EQ(writePdf(withBitmap.prepare(), path), QString());
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_TRUE(again.readAll().contains("/Subtype /Image"));
}

TEST(DebriefingFormPicture, FillsTheRoomBetweenTheSumsAndTheFooterOfEachCrew)
{
    ensureGuiApp();
    std::vector<int> drawn;
    fixtures::Sample s = fixtures::sample("frxBL", 3, colourPainter(&drawn));
    const Document doc = s.report.prepare();
    ASSERT_EQ(doc.pageCount(), 3);
    // Preparing alone must not call the painter.
    EXPECT_EQ(drawn, std::vector<int>{}) << "painted when printed, not when filled";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const DocPage& page = doc.pages[std::size_t(i)];
        const auto maps = page.itemsOf("frCrewMap");
        ASSERT_EQ(maps.size(), 1u);
        const QRectF r = maps[0]->rect;
        // The sums row's lowest edge; the picture must start below it and end at or above the
        // footer.
        const double sums = bottomOf(page, "frTrbCelk");
        EXPECT_GT(r.top(), sums);
        EXPECT_LE(r.bottom(), topOfFooter(doc, page));
        EXPECT_GE(r.height(), L::kMinCrewPictureHeight);
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.right(), doc.pageSize.width());

        // On the paper: the colour fills exactly that room, nothing above the sums.
        const QImage image = rendered(doc, i);
        const auto [top, bottom] = colouredRows(image);
        // Rows the edge only partly covers print blended.
        EXPECT_NEAR(top, r.top(), 1.5);
        EXPECT_NEAR(bottom, r.bottom(), 2);
        EXPECT_EQ(image.pixelColor(r.center().toPoint()), kMapColour);
        // Three pixels left of the picture must not be map colour, so nothing spills past its left
        // edge.
        EXPECT_NE(image.pixelColor(QPoint(int(r.left()) - 3, int(r.center().y()))), kMapColour);
    }
    // Each page's picture is painted once, in page order.
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
}

TEST(DebriefingFormPicture, LongRoutesShrinkThePictureThenLeaveItOutOnOnePage)
{
    ensureGuiApp();
    // Point counts from a short route to the longest the course table allows.
    double lastHeight = 1e9;
    bool leftOut = false;
    for (int points : {8, 14, 20, 26, 37}) {
        SCOPED_TRACE(points);
        fixtures::Sample s = fixtures::fullSizeSample("frxBL", 2, colourPainter());
        for (int crew = 0; crew < 2; ++crew)
            s.rows->setDetail(crew, fixtures::routePoints(points, 9 * 60 / 1440.0));
        const Document doc = s.report.prepare();
        ASSERT_EQ(doc.pageCount(), 2) << "one page a crew";
        const DocPage& page = doc.pages[0];
        EXPECT_EQ(int(page.itemsOf("frMi").size()), points);
        EXPECT_TRUE(page.has("frTrbCelk"));
        const auto maps = page.itemsOf("frCrewMap");
        // Once a route is too long for a picture, no page pixel may hold the map colour.
        if (maps.empty()) {
            leftOut = true;
            EXPECT_EQ(colouredRows(rendered(doc, 0)).first, -1);
            continue;
        }
        // Point counts rise through the loop, so a picture after a left-out one would break the
        // order.
        EXPECT_FALSE(leftOut) << "a longer route got a picture again";
        const QRectF r = maps[0]->rect;
        // Each longer route must get a strictly smaller picture than the one before.
        EXPECT_LT(r.height(), lastHeight);
        EXPECT_GE(r.height(), L::kMinCrewPictureHeight);
        EXPECT_GT(r.top(), bottomOf(page, "frTrbCelk"));
        EXPECT_LE(r.bottom(), topOfFooter(doc, page));
        lastHeight = r.height();
    }
    // Both ends must be seen: the longest route drops the picture and a shorter one kept it.
    EXPECT_TRUE(leftOut) << "the longest route leaves no room for a picture";
    EXPECT_LT(lastHeight, 1e9) << "a short route has one";
}
