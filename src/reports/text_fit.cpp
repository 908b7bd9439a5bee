/*
 * Finds the point size and line breaks at which a text fits a cell, measuring with one fixed font
 * in report units. fitInto tries the style's size on the text's own lines, then steps down by
 * quarter points toward the minimum size. At each size it tries the own lines and, if the style
 * wraps, greedy wrapping. When nothing fits, it returns the minimum size with words cut where the
 * cell ends. Metrics come from a cache keyed by pixel size and weight. TextFitter also caches
 * results keyed by style, cell and text, so reusing one fitter saves work, while fitText builds a
 * fresh one per call.
 */
#include "reports/text_fit.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>

#include <cmath>
#include <unordered_map>

namespace rd::reports {

namespace {

constexpr double kStep = 0.25; // point sizes are tried in quarter points
// 96/72 converts points to units of 1/96 inch.
constexpr double kPointsToUnits = 96.0 / 72.0;

int fontPixels(double pointSize)
{
    // The size is rounded to a whole pixel with a floor of 1, so a tiny or zero point size still
    // gives a usable font. For example, 9 pt becomes 12 units before scaling by
    // kFontUnitsPerReportUnit.
    return std::max(1, int(std::lround(pointSize * kPointsToUnits * kFontUnitsPerReportUnit)));
}

// Measures in report units.
class Metrics {
public:
    Metrics(double pointSize, bool bold) : fm_(reportFont(pointSize, bold)) {}
    // QFontMetricsF measures in font pixels; dividing by kFontUnitsPerReportUnit gives report
    // units.
    double width(const QString& s) const { return fm_.horizontalAdvance(s) / kFontUnitsPerReportUnit; }
    double lineHeight() const { return fm_.lineSpacing() / kFontUnitsPerReportUnit; }
    // Several lines as the painter stacks them, which is a little more than
    // their line spacings.
    double height(const QStringList& lines) const
    {
        // Zero or one line takes a single line height, so even an empty text has height.
        if (lines.size() <= 1)
            return lineHeight();
        // The huge rectangle lets boundingRect measure the stacked lines without clipping them.
        const QRectF all(0, 0, 1e6, 1e6);
        return fm_.boundingRect(all, Qt::AlignLeft | Qt::AlignTop, lines.join(QLatin1Char('\n'))).height()
               / kFontUnitsPerReportUnit;
    }

private:
    QFontMetricsF fm_;
};

// One set of metrics per size and weight.
class MetricsCache {
public:
    const Metrics& operator()(double pointSize, bool bold)
    {
        // The key uses the rounded pixel size, so point sizes that round to the same pixel share
        // metrics; the low bit holds the weight. For example, bold at 12 pixels gives key 25.
        const int key = fontPixels(pointSize) * 2 + (bold ? 1 : 0);
        auto it = metrics_.find(key);
        if (it == metrics_.end())
            it = metrics_.emplace(key, Metrics(pointSize, bold)).first;
        return it->second;
    }

private:
    std::unordered_map<int, Metrics> metrics_;
};

double widest(const QStringList& lines, const Metrics& m)
{
    double w = 0;
    for (const QString& line : lines)
        w = std::max(w, m.width(line));
    return w;
}

// Greedy wrap at blanks; a word wider than the cell stays whole unless
// `breakWords`, then it is cut where the cell ends.
QStringList wrapped(const QStringList& paragraphs, const Metrics& m, double width, bool breakWords)
{
    QStringList out;
    for (const QString& paragraph : paragraphs) {
        // linesBefore lets an empty paragraph still produce one empty line.
        const qsizetype linesBefore = out.size();
        QString line;
        const auto flush = [&] {
            out << line;
            line.clear();
        };
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (m.width(joined) <= width) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                flush();
            // A word that fits, or an overwide word when breaking is off, starts a new line; in
            // the second case that line is wider than the cell.
            if (m.width(word) <= width || !breakWords) {
                line = word;
                continue;
            }
            // Cutting goes character by character, flushing before a character that would
            // overflow. A line always takes at least one character, so a character wider than the
            // cell still moves the loop on.
            for (const QChar c : word) {
                if (!line.isEmpty() && m.width(line + c) > width)
                    flush();
                line += c;
            }
        }
        if (!line.isEmpty() || out.size() == linesBefore)
            flush();
    }
    return out;
}

std::optional<QStringList> fitsAt(MetricsCache& metrics, const QStringList& paragraphs, double pointSize,
                                  const TextStyle& style, const QSizeF& cell, bool wrap)
{
    const Metrics& m = metrics(pointSize, style.bold);
    // Without wrapping the paragraphs stand as the lines; wrapping here never cuts words.
    QStringList lines = wrap ? wrapped(paragraphs, m, cell.width(), false) : paragraphs;
    // Three tests must pass: the line count times the line height, the widest line, and the height
    // the painter gives the stacked lines.
    if (lines.size() * m.lineHeight() > cell.height() || widest(lines, m) > cell.width()
        || m.height(lines) > cell.height())
        return std::nullopt;
    return lines;
}

} // namespace

QFont reportFont(double pointSize, bool bold)
{
    // One fixed family, set by pixel size and with hinting off, so widths follow the font outlines
    // rather than the screen's pixel grid.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(fontPixels(pointSize));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

FittedText fitInto(MetricsCache& metrics, const QString& text, const TextStyle& style, const QSizeF& cell)
{
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    const double base = style.pointSize;
    // The floor is never above the base size, so a minimum larger than the size cannot raise it.
    const double floor = std::min(style.minPointSize, base);
    const auto fitted = [&](double size, QStringList lines) {
        return FittedText{size, lines, metrics(size, style.bold).height(lines)};
    };

    if (auto lines = fitsAt(metrics, paragraphs, base, style, cell, false))
        return fitted(base, *lines);

    // Start below the size the text would need on its own lines: width and
    // height grow in proportion to the size.
    const Metrics& m = metrics(base, style.bold);
    const double byWidth = base * cell.width() / std::max(1e-6, widest(paragraphs, m));
    const double byHeight = base * cell.height() / std::max(1e-6, paragraphs.size() * m.lineHeight());
    double start = base - kStep;
    // Only without wrapping does the search jump to that estimate, rounded down to a quarter point
    // (8.1 becomes 8.0). With wrapping a larger size may still fit, so the search starts one step
    // below the base.
    if (!style.wrap)
        start = std::min(start, std::floor(std::min(byWidth, byHeight) / kStep) * kStep);
    // The 1e-9 tolerance keeps the floor itself in the loop despite rounding from repeated
    // subtraction. Each size tries the own lines before wrapping.
    for (double size = std::max(start, floor); size >= floor - 1e-9; size -= kStep) {
        if (auto lines = fitsAt(metrics, paragraphs, size, style, cell, false))
            return fitted(size, *lines);
        if (style.wrap)
            if (auto lines = fitsAt(metrics, paragraphs, size, style, cell, true))
                return fitted(size, *lines);
    }
    // As a last resort the text is wrapped at the floor with words cut; it may still overflow the
    // cell's height.
    return fitted(floor, wrapped(paragraphs, metrics(floor, style.bold), cell.width(), true));
}

} // namespace

struct TextFitter::Cache {
    MetricsCache metrics;
    QHash<QString, FittedText> fitted;
};

TextFitter::TextFitter() : cache_(std::make_unique<Cache>()) {}
TextFitter::~TextFitter() = default;

std::optional<FittedText> TextFitter::fit(const QString& text, const TextStyle& style, const QSizeF& cell)
{
    // QFontMetricsF needs a GUI application, so without one no fit is returned.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    // The key joins every input. The text comes last, and the numeric fields before it cannot hold
    // '|', so a '|' inside the text cannot shift the fields.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(style.pointSize)
                            .arg(style.minPointSize)
                            .arg(int(style.bold) * 2 + int(style.wrap))
                            .arg(cell.width())
                            .arg(cell.height())
                            .arg(text);
    if (auto it = cache_->fitted.constFind(key); it != cache_->fitted.constEnd())
        return *it;
    // A new result is stored under its key, and the stored copy is returned.
    return *cache_->fitted.insert(key, fitInto(cache_->metrics, text, style, cell));
}

std::optional<FittedText> fitText(const QString& text, const TextStyle& style, const QSizeF& cell)
{
    // A fresh fitter per call means no cached metrics or results carry over between calls.
    return TextFitter().fit(text, style, cell);
}

} // namespace rd::reports
