#include "reports/report.h"

#include <QRegularExpression>

namespace rd::reports {

namespace {

// Stands in for the page count until the last page is known.
const QString kTotalPagesMark = QStringLiteral("\x01TotalPages\x01");

QString evaluateTemplate(const QString& text, const RowContext& ctx)
{
    static const QRegularExpression token(QStringLiteral(R"(\[([^\[\]]+)\])"));
    QString out;
    qsizetype from = 0;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        const QString name = m.captured(1);
        if (name == u"Page#")
            out += QString::number(ctx.page);
        else if (name == u"TotalPages#")
            out += ctx.totalPages > 0 ? QString::number(ctx.totalPages) : kTotalPagesMark;
        else if (ctx.variables && ctx.variables->contains(name))
            out += ctx.variables->value(name);
        else if (ctx.rows || ctx.masterRows)
            out += formatValue(ctx.field(name), TextFormat::Plain);
        else
            out += m.captured(0);
    }
    out += text.mid(from);
    return out;
}

QString evaluateText(const ReportObject& o, const RowContext& ctx)
{
    if (o.compute)
        return o.compute(ctx);
    if (!o.field.isEmpty())
        return formatValue(ctx.field(o.field), o.format);
    if (o.literal)
        return o.text;
    return evaluateTemplate(o.text, ctx);
}

class Filler {
public:
    explicit Filler(const Report& report) : report_(report), layout_(report.layout()) {}

    Document run()
    {
        doc_.pageSize = layout_.pageSize;
        const Band* footer = layout_.band(BandKind::PageFooter);
        pageBottom_ = layout_.pageSize.height() - layout_.margin - (footer ? footer->height : 0);

        const RowSource* rows = report_.rows();
        const Band* master = layout_.band(BandKind::MasterData);
        const Band* group = layout_.band(BandKind::GroupHeader);
        const Band* detail = layout_.band(BandKind::DetailData);
        const Band* masterFooter = layout_.band(BandKind::MasterFooter);
        const int n = (rows && master) ? rows->rowCount() : 0;

        currentRow_ = 0;
        newPage();
        QVariant lastGroup;
        for (int r = 0; r < n; ++r) {
            currentRow_ = r;
            if (master->newPagePerRow && r > 0)
                newPage();
            RowContext ctx = context(rows, r);
            if (group && !group->groupField.isEmpty()) {
                const QVariant g = rows->value(r, group->groupField);
                if (r == 0 || g != lastGroup) {
                    makeRoom(group->height + master->height);
                    place(*group, context(rows, r));
                    lastGroup = g;
                }
            }
            makeRoom(master->height);
            place(*master, context(rows, r));
            if (detail) {
                if (const RowSource* d = rows->detailRows(r)) {
                    for (int i = 0; i < d->rowCount(); ++i) {
                        makeRoom(detail->height);
                        RowContext dctx = context(d, i);
                        dctx.masterRows = rows;
                        dctx.masterRow = r;
                        place(*detail, dctx);
                    }
                }
            }
            if (masterFooter) {
                makeRoom(masterFooter->height);
                place(*masterFooter, ctx);
            }
        }
        finish(footer);
        return std::move(doc_);
    }

private:
    RowContext context(const RowSource* rows, int row) const
    {
        RowContext ctx;
        ctx.rows = rows;
        ctx.row = row;
        ctx.variables = &report_.variables();
        ctx.page = doc_.pageCount();
        return ctx;
    }

    void newPage()
    {
        doc_.pages.emplace_back();
        y_ = layout_.margin;
        bodyOnPage_ = false;
        const bool first = doc_.pageCount() == 1;
        if (const Band* title = layout_.band(BandKind::Title); title && first)
            place(*title, context(nullptr, -1));
        if (const Band* header = layout_.band(BandKind::PageHeader)) {
            // The header sees the row about to be printed, so a heading may
            // depend on the rows (a column that only some lists have).
            const RowSource* rows = report_.rows();
            const bool hasRow = rows && currentRow_ < rows->rowCount();
            place(*header, context(hasRow ? rows : nullptr, hasRow ? currentRow_ : -1));
        }
        bodyOnPage_ = false;
    }

    // A band never splits; one that does not fit goes to the next page,
    // unless the page holds nothing but its headings yet.
    void makeRoom(double height)
    {
        if (bodyOnPage_ && y_ + height > pageBottom_ + 0.01)
            newPage();
    }

    void place(const Band& band, const RowContext& ctx)
    {
        DocPage& page = doc_.pages.back();
        placeOn(page, band, ctx, y_);
        y_ += band.height;
        bodyOnPage_ = true;
    }

    void placeOn(DocPage& page, const Band& band, const RowContext& ctx, double top)
    {
        for (const ReportObject& o : band.objects) {
            if (!o.visible)
                continue;
            if (o.printOn == PrintOn::LastPageOnly && !ctx.lastPage)
                continue;
            if (o.printIf && !o.printIf(ctx))
                continue;
            DocItem item;
            item.kind = o.kind;
            item.name = o.name;
            item.rect = o.rect.translated(layout_.margin, top);
            item.style = o.style;
            item.lineWidth = o.lineWidth;
            item.dashed = o.dashed;
            item.fill = o.fill;
            if (o.kind == ObjectKind::Text) {
                item.text = evaluateText(o, ctx);
                if (item.text.isEmpty())
                    continue;
            } else if (o.kind == ObjectKind::Picture) {
                if (o.image.isNull())
                    continue;
                item.image = o.image;
            }
            page.items.push_back(std::move(item));
        }
    }

    void finish(const Band* footer)
    {
        const int total = doc_.pageCount();
        const QString totalText = QString::number(total);
        for (int i = 0; i < total; ++i) {
            DocPage& page = doc_.pages[i];
            if (footer) {
                RowContext ctx = context(nullptr, -1);
                ctx.page = i + 1;
                ctx.totalPages = total;
                ctx.lastPage = i == total - 1;
                placeOn(page, *footer, ctx, layout_.pageSize.height() - layout_.margin - footer->height);
            }
            for (DocItem& item : page.items)
                if (item.kind == ObjectKind::Text)
                    item.text.replace(kTotalPagesMark, totalText);
        }
    }

    const Report& report_;
    const Layout& layout_;
    Document doc_;
    double y_ = 0;
    double pageBottom_ = 0;
    bool bodyOnPage_ = false;
    int currentRow_ = 0;
};

} // namespace

Report::Report(Layout layout) : layout_(std::move(layout)) {}

Document Report::prepare() const
{
    return Filler(*this).run();
}

} // namespace rd::reports
