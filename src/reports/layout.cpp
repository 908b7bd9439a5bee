/*
 * Declares layouts in code. A Layout holds its bands in a deque, and each Band holds its
 * ReportObjects in a deque. Each add method appends and returns a reference the caller can go on
 * editing, because appending to a deque does not move existing elements. Lookups by name return
 * the first match or nullptr. RowContext reads a row's fields and falls back to the master row.
 * formatValue turns a field value into printed text according to its TextFormat.
 */
#include "reports/layout.h"

#include "reports/row_source.h"
#include "reports/variables.h"

#include <QtMath>

#include <algorithm>

namespace rd::reports {

namespace {
// One second as a fraction of a day, which is the unit Time values come in.
constexpr double kOneSecond = 1.0 / 86400.0;
}

// The master row is consulted only when the band's own source returns an invalid value. With
// neither source, the result is an invalid QVariant.
QVariant RowContext::field(const QString& name) const
{
    if (rows) {
        QVariant v = rows->value(row, name);
        if (v.isValid())
            return v;
    }
    if (masterRows)
        return masterRows->value(masterRow, name);
    return {};
}

// A string counts as true only for "true" in any case, or "1"; so "yes" is false. Other types use
// QVariant::toBool.
bool RowContext::boolField(const QString& name) const
{
    const QVariant v = field(name);
    if (v.typeId() == QMetaType::QString)
        return v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v.toString() == u"1";
    return v.toBool();
}

QString RowContext::variable(const QString& name) const
{
    return variables ? variables->value(name) : QString();
}

// An invalid or null value is blank in every format. A value that does not convert to a number
// falls back to its plain string.
QString formatValue(const QVariant& value, TextFormat format)
{
    if (!value.isValid() || value.isNull())
        return {};
    bool ok = false;
    switch (format) {
    case TextFormat::Plain: return value.toString();
    case TextFormat::Integer:
    case TextFormat::IntegerNonZero: {
        const double d = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        // Integer rounds to the nearest whole number: 2.6 prints "3" and 2.4 prints "2".
        const qint64 n = qRound64(d);
        if (format == TextFormat::IntegerNonZero && n == 0)
            return {};
        return QString::number(n);
    }
    // For example, 0.5 day gives 43200 s and "12:00:00". Hours do not wrap, so 1.25 days gives
    // "30:00:00". Zero and negative values print blank.
    case TextFormat::Time: {
        const double d = value.toDouble(&ok);
        if (!ok || d < kOneSecond)
            return {};
        const qint64 secs = qRound64(d * 86400.0);
        return QStringLiteral("%1:%2:%3")
            .arg(secs / 3600)
            .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
            .arg(secs % 60, 2, 10, QLatin1Char('0'));
    }
    // 7 gives "007". The width is a minimum, so 1234 stays "1234".
    case TextFormat::ThreeDigits: {
        const int n = value.toInt(&ok);
        return ok ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : value.toString();
    }
    // 12.34 gives "12.3".
    case TextFormat::OneDecimal: {
        const double d = value.toDouble(&ok);
        return ok ? QString::number(d, 'f', 1) : value.toString();
    }
    }
    // Reached only for a format value outside the enum.
    return value.toString();
}

ReportObject* Band::object(const QString& objectName)
{
    for (auto& o : objects)
        if (o.name == objectName)
            return &o;
    return nullptr;
}

ReportObject& Band::addText(const QString& objectName, const QRectF& rect, const QString& text, TextStyle style)
{
    ReportObject& o = objects.emplace_back();
    o.name = objectName;
    o.rect = rect;
    o.text = text;
    o.style = style;
    return o;
}

// A literal text is never parsed for [name] fields, so "[ft]" prints as written.
ReportObject& Band::addLabel(const QString& objectName, const QRectF& rect, const QString& text, TextStyle style)
{
    ReportObject& o = addText(objectName, rect, text, style);
    o.literal = true;
    return o;
}

// The text template stays empty; the field and its format decide what prints.
ReportObject& Band::addField(const QString& objectName, const QRectF& rect, const QString& fieldName, TextFormat format,
                             TextStyle style)
{
    ReportObject& o = addText(objectName, rect, {}, style);
    o.field = fieldName;
    o.format = format;
    return o;
}

ReportObject& Band::addComputed(const QString& objectName, const QRectF& rect,
                                std::function<QString(const RowContext&)> compute, TextStyle style)
{
    ReportObject& o = addText(objectName, rect, {}, style);
    o.compute = std::move(compute);
    return o;
}

ReportObject& Band::addLine(const QString& objectName, const QLineF& line, double width, bool dashed)
{
    ReportObject& o = objects.emplace_back();
    o.name = objectName;
    o.kind = ObjectKind::Line;
    o.rect = QRectF(line.p1(), line.p2());
    o.lineWidth = width;
    o.dashed = dashed;
    return o;
}

ReportObject& Band::addFrame(const QString& objectName, const QRectF& rect, double width)
{
    ReportObject& o = objects.emplace_back();
    o.name = objectName;
    o.kind = ObjectKind::Frame;
    o.rect = rect;
    o.lineWidth = width;
    return o;
}

ReportObject& Band::addPicture(const QString& objectName, const QRectF& rect)
{
    ReportObject& o = objects.emplace_back();
    o.name = objectName;
    o.kind = ObjectKind::Picture;
    o.rect = rect;
    return o;
}

ReportObject& Band::addPainted(const QString& objectName, const QRectF& rect,
                               std::function<PagePainter(const RowContext&)> painter)
{
    ReportObject& o = objects.emplace_back();
    o.name = objectName;
    o.kind = ObjectKind::Painted;
    o.rect = rect;
    o.painter = std::move(painter);
    return o;
}

// The rectangle starts at zero height, and the real height comes from the page's free room. A
// minimum below 1, including 0, is raised to 1, so fillMinHeight is always nonzero and marks the
// object as filling the page.
ReportObject& Band::addPaintedToPageEnd(const QString& objectName, double left, double top, double width,
                                        double minHeight, std::function<PagePainter(const RowContext&)> painter)
{
    ReportObject& o = addPainted(objectName, QRectF(left, top, width, 0), std::move(painter));
    o.fillMinHeight = std::max(1.0, minHeight);
    return o;
}

Layout::Layout(QString layoutName) : name(std::move(layoutName)) {}

// The returned reference stays valid after later addBand calls.
Band& Layout::addBand(BandKind kind, const QString& bandName, double height)
{
    Band& b = bands_.emplace_back();
    b.kind = kind;
    b.name = bandName;
    b.height = height;
    return b;
}

Band* Layout::band(const QString& bandName)
{
    for (auto& b : bands_)
        if (b.name == bandName)
            return &b;
    return nullptr;
}

// The first band of that kind, in the order the bands were added.
Band* Layout::band(BandKind kind)
{
    for (auto& b : bands_)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

const Band* Layout::band(BandKind kind) const
{
    for (const auto& b : bands_)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

// Bands are searched in the order they were added, so when two bands use the same name, the
// earlier band's object is returned.
ReportObject* Layout::object(const QString& objectName)
{
    for (auto& b : bands_)
        if (ReportObject* o = b.object(objectName))
            return o;
    return nullptr;
}

} // namespace rd::reports
