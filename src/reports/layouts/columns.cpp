/*
 * Turns a list of Column entries into heading labels in a page header and row texts in a data
 * band, side by side from x = 0. It then builds the standard list layout from them, with the
 * common title, the row frame and the common footer.
 */
#include "reports/layouts/columns.h"

#include "reports/common_heading.h"

namespace rd::reports::layouts {

void addColumns(Band& header, Band& data, const std::vector<Column>& columns, double headerTop)
{
    double x = 0;
    const double headingHeight = header.height - headerTop;
    for (const Column& c : columns) {
        // Each cell is inset 2 on each side, with its top at 0. setRowHeight later moves every row
        // text to its final top.
        const QRectF cell(x + 2, 0, c.width - 4, kRowTextHeight);
        // A column with no heading gets no heading object. The headings wrap, are bold at 8 pt,
        // keep the column's horizontal alignment and are always centred vertically.
        if (!c.heading.isEmpty())
            header.addLabel(QLatin1Char('h') + c.object, QRectF(x + 1, headerTop, c.width - 2, headingHeight - 2),
                            c.heading,
                            TextStyle{8, true, (c.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, true});
        TextStyle style{9, false, c.align};
        if (c.compute)
            data.addComputed(c.object, cell, c.compute, style);
        else
            data.addField(c.object, cell, c.field, c.format, style);
        x += c.width;
    }
}

Layout listLayout(const QString& name, std::vector<Column> columns, Signatures signatures, double headerHeight)
{
    Layout l(name);
    // kRestOfRow columns add 0 to the sum, so such a column gets all the width the fixed columns
    // leave. Fixed widths of 396 leave about 322 of the 718 A4 content width.
    double fixed = 0;
    for (const Column& c : columns)
        fixed += c.width;
    for (Column& c : columns)
        if (c.width == kRestOfRow)
            c.width = l.contentWidth() - fixed;
    addCommonTitle(l);
    Band& header = l.addBand(BandKind::PageHeader, QStringLiteral("PageHeader1"), headerHeight);
    // The header rule sits 1 above the header's bottom.
    header.addLine(QStringLiteral("frHeaderLine"), QLineF(0, headerHeight - 1, l.contentWidth(), headerHeight - 1));
    Band& data = l.addBand(BandKind::MasterData, QStringLiteral("MasterData1"), 24);
    data.centredTexts = true;
    // The frame starts at the band's 24 height; setRowHeight finds it by this name and stretches
    // it with the row.
    data.addFrame(QStringLiteral("frVyskaShape"), QRectF(0, 0, l.contentWidth(), 24), 0.5);
    addColumns(header, data, columns);
    addCommonFooter(l, signatures);
    return l;
}

std::function<QString(const RowContext&)> intIf(const QString& field, std::function<bool(const RowContext&)> when)
{
    return [field, when = std::move(when)](const RowContext& c) {
        return when(c) ? formatValue(c.field(field), TextFormat::Integer) : QString();
    };
}

} // namespace rd::reports::layouts
