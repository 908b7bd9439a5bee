/*
 * Renders a prepared Document. paintPage draws one page's items at a given resolution, and
 * paintDocument, writePdf and writePng send pages through it to a paged device, a PDF or a PNG.
 * Item geometry is in report units of 1/96 inch, so every drawing scales by dpi / 96. The file
 * writers paint into a memory buffer and hand the bytes to writeFileAtomically only after painting
 * succeeds, so a cancel or a failed paint never reaches the file.
 */
#include "reports/output.h"

#include "common/atomic_file.h"
#include "common/progress.h"
#include "reports/text_fit.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace rd::reports {

namespace {

QRectF scaled(const QRectF& r, double k)
{
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

// Draws text under a temporary scale so glyphs keep the positions they were measured at, whatever
// the output resolution.
void paintText(QPainter& p, const DocItem& item, double k)
{
    p.setFont(reportFont(item.style.pointSize, item.style.bold));
    p.setPen(Qt::black);
    // The font is sized in tenths of a report unit; drawing at that scale
    // puts the glyphs where the text was measured, at any resolution.
    const double f = kFontUnitsPerReportUnit;
    // The rect is multiplied by f and then painted under a scale of k / f. It therefore lands at
    // rect × k, like every other item.
    const QRectF r(item.rect.x() * f, item.rect.y() * f, item.rect.width() * f, item.rect.height() * f);
    int flags = int(item.style.align);
    // Pre-split lines are drawn as given, joined by newlines. Only unsplit text is left to Qt's
    // word wrap, and only when the style asks for it.
    if (item.lines.isEmpty() && item.style.wrap)
        flags |= Qt::TextWordWrap;
    p.save();
    p.scale(k / f, k / f);
    p.drawText(r, flags, item.lines.isEmpty() ? item.text : item.lines.join(QLatin1Char('\n')));
    p.restore();
}

} // namespace

void paintPage(QPainter& p, const DocPage& page, double dpi)
{
    // Report units are 96 to the inch, so k = dpi / 96. At 300 dpi, k = 3.125, and a 10-unit edge
    // covers 31.25 device pixels.
    const double k = dpi / 96.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const DocItem& item : page.items) {
        switch (item.kind) {
        case ObjectKind::Text: paintText(p, item, k); break;
        case ObjectKind::Line: {
            // Widths under 0.5 are raised to 0.5, so a width-0 line still shows. At 300 dpi it is
            // 1.5625 pixels wide.
            QPen pen(Qt::black, std::max(0.5, item.lineWidth) * k);
            if (item.dashed)
                pen.setStyle(Qt::DashLine);
            p.setPen(pen);
            p.drawLine(QLineF(item.rect.topLeft() * k, item.rect.bottomRight() * k));
            break;
        }
        case ObjectKind::Frame: {
            QPen pen(QColor(120, 120, 120), std::max(0.5, item.lineWidth) * k);
            p.setPen(pen);
            // A fill with alpha 0 draws only the grey outline.
            p.setBrush(item.fill.alpha() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            p.drawRect(scaled(item.rect, k));
            break;
        }
        case ObjectKind::Picture: {
            const QRectF box = scaled(item.rect, k);
            QSizeF size = item.image.size();
            // The image is fitted into the box with its aspect ratio kept, then centred. For
            // example, a 200×100 image in a 100×100 box becomes 100×50 at a y offset of 25.
            size.scale(box.size(), Qt::KeepAspectRatio);
            const QRectF target(box.x() + (box.width() - size.width()) / 2,
                                box.y() + (box.height() - size.height()) / 2, size.width(), size.height());
            p.drawImage(target, item.image);
            break;
        }
        case ObjectKind::Painted: {
            p.save();
            // Painted items draw in report units. The painter is scaled by k and clipped to the
            // item's rect, and restore undoes both before the next item.
            p.scale(k, k);
            p.setClipRect(item.rect, Qt::IntersectClip);
            item.paint(p, item.rect);
            p.restore();
            break;
        }
        }
    }
    p.restore();
}

void paintDocument(QPainter& p, QPagedPaintDevice& device, const Document& doc, int first, int last)
{
    // A negative or too-large last means the final page, and a first below 0 counts as 0. For
    // example, a 5-page document with first 2 and last -1 paints pages 2 to 4.
    if (last < 0 || last >= doc.pageCount())
        last = doc.pageCount() - 1;
    const double dpi = device.logicalDpiX();
    for (int i = std::max(0, first); i <= last; ++i) {
        // The device already has its first page open, so only the pages after the first one call
        // newPage.
        if (i > std::max(0, first))
            device.newPage();
        paintPage(p, doc.pages[i], dpi);
    }
}

QString writePdf(const Document& doc, const QString& path, Progress* progress)
{
    // Painted into memory first, then written whole or not at all.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live only in this block. painter.end() completes the PDF in bytes
        // before they are written to the file.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // With 300 dpi, paintPage scales report units by 300 / 96.
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("RallyDesk"));
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("Cannot write the PDF file %1.").arg(path);
        if (progress)
            progress->start(doc.pageCount());
        const double dpi = writer.logicalDpiX();
        for (int i = 0; i < doc.pageCount(); ++i) {
            if (progress) {
                progress->describe(QStringLiteral("Page %1 of %2").arg(i + 1).arg(doc.pageCount()));
                // advance(i) counts the pages already painted. The cancel check runs before page i
                // is drawn, so a cancel returns with nothing written.
                progress->advance(i);
                if (progress->cancelled()) {
                    progress->finish();
                    return QStringLiteral("Saving %1 was cancelled; nothing was written.").arg(path);
                }
            }
            if (i > 0)
                writer.newPage();
            paintPage(painter, doc.pages[std::size_t(i)], dpi);
        }
        if (progress)
            progress->finish();
        painter.end();
    }
    QString error;
    if (!writeFileAtomically(path, bytes, &error))
        return error;
    return {};
}

QString writePng(const Document& doc, int pageIndex, const QString& path, int dpi)
{
    // pageIndex counts from 0, but the message counts from 1, so index 4 reports "no page 5".
    if (pageIndex < 0 || pageIndex >= doc.pageCount())
        return QStringLiteral("The report has no page %1.").arg(pageIndex + 1);
    const double k = dpi / 96.0;
    // The image is the page size times k. For example, a page 800 units wide at 120 dpi gives k =
    // 1.25 and an image 1000 pixels wide.
    QImage image(qRound(doc.pageSize.width() * k), qRound(doc.pageSize.height() * k), QImage::Format_RGB32);
    // The resolution is stored as dots per metre: 120 dpi / 0.0254 rounds to 4724.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        // The painter is scoped so it ends before the image is encoded.
        QPainter painter(&image);
        paintPage(painter, doc.pages[pageIndex], dpi);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QStringLiteral("Cannot write the picture %1.").arg(path);
    QString error;
    if (!writeFileAtomically(path, bytes, &error))
        return error;
    return {};
}

} // namespace rd::reports
