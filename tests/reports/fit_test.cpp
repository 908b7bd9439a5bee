/*
 * Checks automatic text fitting across all sample layouts and in two focused cases. On every
 * prepared page, each text item must keep at least kMinPointSize and keep all its non-blank
 * characters across its wrapped lines. It must also lie inside its rect as Qt lays it out, stay
 * above the 10 mm bottom margin and overlap no other text. laidOut measures text with
 * QFontMetricsF, while inkOf paints one item alone and bounds its dark pixels, so both the
 * measured and the painted size are checked.
 */
#include "fixtures.h"
#include "gui_app.h"

#include "reports/output.h"
#include "reports/text_fit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace rd::reports;

namespace {

constexpr double kPngDpi = 110; // what reports_render writes

QString withoutBlanks(QString s)
{
    // Compiled once. Removing every whitespace run makes comparisons ignore where lines were
    // broken and any blanks lost at the breaks.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return s.remove(blanks);
}

// Where Qt lays the item's text out when it paints it, in report units.
QRectF laidOut(const DocItem& item)
{
    // The rect and the result are both scaled through kFontUnitsPerReportUnit so Qt measures in
    // font units. The wrapped lines, joined by newlines, are measured when present, otherwise the
    // raw text, always with the item's own alignment flags.
    const double f = kFontUnitsPerReportUnit;
    const QFontMetricsF fm(reportFont(item.style.pointSize, item.style.bold));
    const QRectF cell(item.rect.x() * f, item.rect.y() * f, item.rect.width() * f, item.rect.height() * f);
    const QString shown = item.lines.isEmpty() ? item.text : item.lines.join(QLatin1Char('\n'));
    const QRectF r = fm.boundingRect(cell, int(item.style.align), shown);
    return QRectF(r.x() / f, r.y() / f, r.width() / f, r.height() / f);
}

// The pixels one text item inks when painted alone, relative to the top left
// of its rectangle, at `dpi`.
QRect inkOf(const DocItem& item, double dpi)
{
    // dpi / 96 converts report units to pixels. The 24-pixel margin on every side lets ink that
    // spills past the rect land in the image instead of being clipped.
    const double k = dpi / 96;
    const int pad = 24;
    QImage image(int(item.rect.width() * k) + 2 * pad, int(item.rect.height() * k) + 2 * pad, QImage::Format_RGB32);
    image.fill(Qt::white);
    DocPage alone;
    alone.items.push_back(item);
    QPainter p(&image);
    // Shifts the painter so that the item's top-left corner is drawn at (pad, pad).
    p.translate(pad - item.rect.left() * k, pad - item.rect.top() * k);
    paintPage(p, alone, dpi);
    p.end();
    QRect ink;
    // Every pixel darker than gray 192 joins the bounding rect, which is shifted back by pad so it
    // is relative to the item. An item that inks nothing returns an empty QRect.
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 192)
                ink |= QRect(x - pad, y - pad, 1, 1);
    }
    return ink;
}

std::string describe(const DocItem& item)
{
    return item.name.toStdString() + " '" + item.text.toStdString() + "'";
}

} // namespace

TEST(TextFit, EveryTextOfEveryLayoutFitsItsCellAtFullFieldSize)
{
    ensureGuiApp();
    for (const QString& name : fixtures::sampleNames()) {
        SCOPED_TRACE(name.toStdString());
        fixtures::Sample s = fixtures::fullSizeSample(name, 3);
        const Document doc = s.report.prepare();
        int wrapped = 0;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const DocPage& page = doc.pages[p];
            std::vector<const DocItem*> texts;
            for (const DocItem& item : page.items)
                if (item.kind == ObjectKind::Text)
                    texts.push_back(&item);
            for (const DocItem* item : texts) {
                EXPECT_GE(item->style.pointSize, kMinPointSize - 1e-9) << describe(*item);
                EXPECT_EQ(withoutBlanks(item->lines.join(QString())), withoutBlanks(item->text)) << describe(*item);
                const QRectF used = laidOut(*item);
                // A 0.05-unit slack on each side tolerates rounding between the fitted and the
                // measured size.
                EXPECT_TRUE(item->rect.adjusted(-0.05, -0.05, 0.05, 0.05).contains(used))
                    << describe(*item) << " needs " << used.width() << " x " << used.height() << ", has "
                    << item->rect.width() << " x " << item->rect.height();
                EXPECT_LE(item->rect.bottom(), doc.pageSize.height() - mm(10) + 0.01) << describe(*item);
                wrapped += item->lines.size() > 1 ? 1 : 0;
                if (p == 0) {
                    // painted as measured: no ink outside the cell, so nothing is cut off
                    const double k = kPngDpi / 96;
                    const QRect ink = inkOf(*item, kPngDpi);
                    // The item's cell in pixels, grown by one pixel on each side.
                    const QRectF cell(-1, -1, item->rect.width() * k + 2, item->rect.height() * k + 2);
                    EXPECT_TRUE(cell.contains(QRectF(ink))) << describe(*item);
                }
            }
            for (std::size_t a = 0; a < texts.size(); ++a)
                for (std::size_t b = a + 1; b < texts.size(); ++b) {
                    const QRectF overlap = texts[a]->rect.intersected(texts[b]->rect);
                    // Overlaps thinner than 0.5 units in either direction, such as shared edges,
                    // are ignored.
                    EXPECT_FALSE(overlap.width() > 0.5 && overlap.height() > 0.5)
                        << describe(*texts[a]) << " overlaps " << describe(*texts[b]);
                }
        }
        // At least one wrapped text per sample shows that the wrap path was reached, not only
        // shrinking.
        EXPECT_GT(wrapped, 0) << "the full-size texts are long enough to wrap somewhere";
    }
}

// Rows 0 to 2 trace each fitting stage. The short name stays at 9 pt on one line. The longer one
// shrinks below 9 pt, but not past kMinPointSize, and stays on one line. The widest reaches the
// floor and wraps to two lines. Only that row's frame grows beyond 17 units; row 3 starts at its
// bottom and keeps 17.
TEST(TextFit, ALongNameShrinksDownToTheFloorThenWrapsAndItsRowGrows)
{
    ensureGuiApp();
    // 99 crews: the lowest rows of all, 17 units
    fixtures::Sample s = fixtures::sample("frxVys_E", 99);
    const QString shortName = QString::fromUtf8("Jan Novák");
    const QString longer = QString::fromUtf8("Marek Bělohlávek / Jitka Horáková-Žďárská");
    const QString widest = fixtures::fullText(40);
    s.rows->row(0)["Jmeno"] = shortName;
    s.rows->row(1)["Jmeno"] = longer;
    s.rows->row(2)["Jmeno"] = widest;
    const Document doc = s.report.prepare();
    const DocPage& page = doc.pages[0];
    const auto names = page.itemsOf("frJmeno");
    const auto frames = page.itemsOf("frVyskaShape");
    const auto places = page.itemsOf("frUmist");
    ASSERT_GE(names.size(), 4u);

    EXPECT_EQ(names[0]->style.pointSize, 9);
    EXPECT_EQ(names[0]->lines, QStringList{shortName});
    EXPECT_LT(names[1]->style.pointSize, 9);
    EXPECT_GE(names[1]->style.pointSize, kMinPointSize);
    EXPECT_EQ(names[1]->lines, QStringList{longer});
    EXPECT_EQ(names[2]->style.pointSize, kMinPointSize);
    EXPECT_EQ(names[2]->lines.size(), 2);

    EXPECT_DOUBLE_EQ(frames[1]->rect.height(), 17);
    EXPECT_GT(frames[2]->rect.height(), 17); // the row grew for its second line ...
    EXPECT_TRUE(frames[2]->rect.contains(names[2]->rect));
    EXPECT_DOUBLE_EQ(frames[3]->rect.top(), frames[2]->rect.bottom()); // ... and the next one follows it
    EXPECT_DOUBLE_EQ(frames[3]->rect.height(), 17);
    // the rest of the grown row stays centred in it
    EXPECT_NEAR(places[2]->rect.center().y(), frames[2]->rect.center().y(), 1);
}

TEST(TextFit, ALongCompetitionNamePrintsWholeAndTheHeadingMakesRoomForIt)
{
    ensureGuiApp();
    const std::pair<QString, int> cases[] = {
        {QString::fromUtf8("Mistrovství České republiky v navigačním létání 2025 Hradec"), 1},
        {fixtures::fullText(60), 2}, // too wide for one line at the heading's floor
    };
    // Each case gives the expected line count. The name never drops below 10 pt, and the place,
    // the report title and hfrJmeno are each pushed below the item above them.
    for (const auto& [competition, lines] : cases) {
        SCOPED_TRACE(competition.toStdString());
        fixtures::Sample s = fixtures::sample("frxChyby");
        CommonHeading h = fixtures::heading("Mistakes:  1st route  (RED)");
        h.name1 = competition;
        fillCommonHeading(s.report, h);
        const DocPage page = s.report.prepare().pages[0];
        const DocItem* name = page.itemsOf("frNazev")[0];
        const DocItem* place = page.itemsOf("frNazev1")[0];
        const DocItem* title = page.itemsOf("frNazReportu")[0];
        EXPECT_EQ(name->lines.size(), lines);
        EXPECT_GE(name->style.pointSize, 10); // a heading wraps before it gets small
        EXPECT_TRUE(name->rect.contains(laidOut(*name)));
        EXPECT_EQ(withoutBlanks(name->lines.join(QString())), withoutBlanks(competition));
        EXPECT_GE(place->rect.top(), name->rect.bottom());
        EXPECT_GE(title->rect.top(), place->rect.bottom());
        EXPECT_GE(page.itemsOf("hfrJmeno")[0]->rect.top(), title->rect.bottom());
    }
}
