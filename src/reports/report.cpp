#include "reports/report.h"

#include "reports/band_fit.h"

#include <QRegularExpression>

#include <optional>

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

} // namespace

QString objectText(const ReportObject& object, const RowContext& context)
{
    return evaluateText(object, context);
}

namespace {

// A band as it prints for one row: items relative to the band's top.
struct LaidBand {
    std::vector<DocItem> items;
    double height = 0;
    int page = 0; // the page it was laid out for: [Page#] may print in it
};

class Filler {
public:
    explicit Filler(const Report& report) : report_(report), layout_(report.layout()) {}

    Document run()
    {
        doc_.pageSize = layout_.pageSize;
        footer_ = layout_.band(BandKind::PageFooter);
        pageBottom_ = layout_.pageSize.height() - layout_.margin - footerHeight();

        const RowSource* rows = report_.rows();
        master_ = layout_.band(BandKind::MasterData);
        const Band* group = layout_.band(BandKind::GroupHeader);
        const Band* detail = layout_.band(BandKind::DetailData);
        const Band* masterFooter = layout_.band(BandKind::MasterFooter);
        const int n = (rows && master_) ? rows->rowCount() : 0;

        currentRow_ = 0;
        newPage();
        QVariant lastGroup;
        for (int r = 0; r < n; ++r) {
            currentRow_ = r;
            if (master_->newPagePerRow && r > 0)
                newPage();
            if (group && !group->groupField.isEmpty()) {
                const QVariant g = rows->value(r, group->groupField);
                if (r == 0 || g != lastGroup) {
                    place(*group, context(rows, r), master_->height); // kept with its first row
                    lastGroup = g;
                }
            }
            place(*master_, context(rows, r));
            masterPlaced_ = true;
            std::optional<LaidBand> summary;
            if (masterFooter)
                summary = layOut(*masterFooter, context(rows, r));
            if (detail)
                if (const RowSource* d = rows->detailRows(r))
                    placeDetails(*detail, d, rows, r, summary ? summary->height : 0);
            if (summary)
                place(*masterFooter, context(rows, r), 0, std::move(*summary));
            masterPlaced_ = false;
        }
        finish();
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

    RowContext detailContext(const RowSource* details, int i, const RowSource* rows, int r) const
    {
        RowContext ctx = context(details, i);
        ctx.masterRows = rows;
        ctx.masterRow = r;
        return ctx;
    }

    LaidBand layOut(const Band& band, const RowContext& ctx) const
    {
        LaidBand laid;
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
            item.rect = o.rect;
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
            } else if (o.kind == ObjectKind::Painted) {
                item.paint = o.painter ? o.painter(ctx) : PagePainter();
                if (!item.paint)
                    continue;
                item.fillMinHeight = o.fillMinHeight;
            }
            laid.items.push_back(std::move(item));
        }
        laid.height = fitBand(laid.items, band, fitter_);
        laid.page = ctx.page;
        return laid;
    }

    // The page footer is as high as its highest page, the last one with the
    // officials' names.
    double footerHeight() const
    {
        if (!footer_)
            return 0;
        RowContext ctx = context(nullptr, -1);
        ctx.page = ctx.totalPages = 999;
        double h = layOut(*footer_, ctx).height;
        ctx.lastPage = true;
        return std::max(h, layOut(*footer_, ctx).height);
    }

    void newPage()
    {
        doc_.pages.emplace_back();
        y_ = layout_.margin;
        const bool first = doc_.pageCount() == 1;
        if (const Band* title = layout_.band(BandKind::Title); title && first)
            put(layOut(*title, context(nullptr, -1)));
        if (const Band* header = layout_.band(BandKind::PageHeader)) {
            // The header sees the row about to be printed, so a heading may
            // depend on the rows (a column that only some lists have).
            const RowSource* rows = report_.rows();
            const bool hasRow = rows && currentRow_ < rows->rowCount();
            put(layOut(*header, context(hasRow ? rows : nullptr, hasRow ? currentRow_ : -1)));
        }
        bodyOnPage_ = false;
        // A master row that owns its page is printed again above the rest of
        // its rows, so no sheet is left without its crew.
        if (masterPlaced_ && master_->newPagePerRow) {
            put(layOut(*master_, context(report_.rows(), currentRow_)));
            bodyOnPage_ = false;
        }
    }

    // A band never splits; one that does not fit goes to the next page,
    // unless the page holds nothing but its headings yet.
    bool fits(double height) const { return !bodyOnPage_ || y_ + height <= pageBottom_ + 0.01; }

    // Places a band for a row, laid out already when `laid` is given;
    // `keepWith` more must fit below it on the same page.
    void place(const Band& band, RowContext ctx, double keepWith = 0, std::optional<LaidBand> laid = std::nullopt)
    {
        if (!laid || laid->page != doc_.pageCount())
            laid = layOut(band, onThisPage(ctx));
        if (!fits(laid->height + keepWith)) {
            newPage();
            laid = layOut(band, onThisPage(ctx));
        }
        put(std::move(*laid));
    }

    // The same row on the current page.
    RowContext onThisPage(RowContext ctx) const
    {
        ctx.page = doc_.pageCount();
        return ctx;
    }

    void put(LaidBand laid)
    {
        DocPage& page = doc_.pages.back();
        for (DocItem& item : laid.items) {
            item.rect.translate(layout_.margin, y_);
            if (item.fillMinHeight > 0) {
                // The rest of the page, or nothing when that is too little.
                if (pageBottom_ - item.rect.top() < item.fillMinHeight)
                    continue;
                item.rect.setBottom(pageBottom_);
            }
            page.items.push_back(std::move(item));
        }
        y_ += laid.height;
        bodyOnPage_ = true;
    }

    // The detail rows of master row r. Rows of a band with a minimum height
    // get lower, as far as that, so that they and the master's summary fit
    // the rest of the page.
    void placeDetails(const Band& detail, const RowSource* details, const RowSource* rows, int r, double summaryHeight)
    {
        const int n = details->rowCount();
        if (n == 0)
            return;
        const auto layOutAll = [&](const Band& band) {
            std::vector<LaidBand> laid;
            laid.reserve(std::size_t(n));
            for (int i = 0; i < n; ++i)
                laid.push_back(layOut(band, detailContext(details, i, rows, r)));
            return laid;
        };
        const auto total = [](const std::vector<LaidBand>& laid) {
            double sum = 0;
            for (const LaidBand& l : laid)
                sum += l.height;
            return sum;
        };
        Band lowered;
        const Band* band = &detail;
        std::vector<LaidBand> laid = layOutAll(detail);
        if (detail.minHeight > 0) {
            const double room = pageBottom_ - y_ - summaryHeight;
            double height = detail.height;
            for (int round = 0; round < 4 && total(laid) > room + 0.01 && height > detail.minHeight; ++round) {
                height -= (total(laid) - room) / n;
                height = std::max(detail.minHeight, std::floor(height * 4) / 4);
                lowered = loweredBand(detail, height);
                band = &lowered;
                laid = layOutAll(lowered);
            }
        }
        for (int i = 0; i < n; ++i)
            place(*band, detailContext(details, i, rows, r), 0, std::move(laid[std::size_t(i)]));
    }

    void finish()
    {
        const int total = doc_.pageCount();
        const QString totalText = QString::number(total);
        for (int i = 0; i < total; ++i) {
            DocPage& page = doc_.pages[i];
            if (footer_) {
                RowContext ctx = context(nullptr, -1);
                ctx.page = i + 1;
                ctx.totalPages = total;
                ctx.lastPage = i == total - 1;
                LaidBand laid = layOut(*footer_, ctx);
                const double top = layout_.pageSize.height() - layout_.margin - laid.height;
                for (DocItem& item : laid.items) {
                    item.rect.translate(layout_.margin, top);
                    page.items.push_back(std::move(item));
                }
            }
            for (DocItem& item : page.items)
                if (item.kind == ObjectKind::Text) {
                    item.text.replace(kTotalPagesMark, totalText);
                    item.lines.replaceInStrings(kTotalPagesMark, totalText);
                }
        }
    }

    const Report& report_;
    const Layout& layout_;
    mutable TextFitter fitter_;
    const Band* footer_ = nullptr;
    const Band* master_ = nullptr;
    Document doc_;
    double y_ = 0;
    double pageBottom_ = 0;
    bool bodyOnPage_ = false;
    bool masterPlaced_ = false; // the current master row is on the page already
    int currentRow_ = 0;
};

} // namespace

Report::Report(Layout layout) : layout_(std::move(layout)) {}

Document Report::prepare() const
{
    return Filler(*this).run();
}

} // namespace rd::reports
