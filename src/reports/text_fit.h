#pragma once

#include "reports/layout.h"

#include <QFont>
#include <QStringList>

#include <memory>
#include <optional>

namespace rd::reports {

// Texts are measured and painted with a font sized in tenths of a report
// unit, so a text takes the same room on the screen, a PNG and a 300 dpi PDF.
constexpr double kFontUnitsPerReportUnit = 10;

// The report font at this size, sized in tenths of a report unit.
QFont reportFont(double pointSize, bool bold);

// A text as it fits its cell: the size it prints at and its lines.
struct FittedText {
    double pointSize = 0;
    QStringList lines;
    double height = 0; // what the lines need; more than the cell when they had to wrap
};

// Fits texts into cells, remembering fonts and results: the texts of a
// report repeat on every row and page. One fitter serves one report fill.
class TextFitter {
public:
    TextFitter();
    ~TextFitter();
    TextFitter(const TextFitter&) = delete;
    TextFitter& operator=(const TextFitter&) = delete;

    // The largest size from the style's size down to its floor (in quarter
    // points) at which the text fits the cell on its own lines, or
    // word-wrapped within the cell when the style wraps. What does not fit
    // even at the floor is wrapped to the cell's width (inside a word when a
    // word is too long) and needs more height than the cell. Measuring needs
    // the fonts of a QGuiApplication: without one there is nothing to fit by
    // (nullopt).
    std::optional<FittedText> fit(const QString& text, const TextStyle& style, const QSizeF& cell);

private:
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// One text, without remembering anything.
std::optional<FittedText> fitText(const QString& text, const TextStyle& style, const QSizeF& cell);

} // namespace rd::reports
