#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>

class QPainter;

namespace rd::reports {

class RowSource;
class ReportVariables;

// Lengths are report units of 1/96 inch, as the layouts were drawn.
constexpr double kUnitsPerMm = 96.0 / 25.4;
constexpr double mm(double v)
{
    return v * kUnitsPerMm;
}

// What a text or a print condition may look at while a band is printed.
struct RowContext {
    const RowSource* rows = nullptr; // the band's rows
    int row = -1;
    const RowSource* masterRows = nullptr; // for a detail band: its master
    int masterRow = -1;
    const ReportVariables* variables = nullptr;
    int page = 0;          // 1-based
    int totalPages = 0;    // known only in the page footer
    bool lastPage = false; // known only in the page footer

    // The field of the current row, else of the master row.
    QVariant field(const QString& name) const;
    int intField(const QString& name) const { return field(name).toInt(); }
    bool boolField(const QString& name) const;
    QString variable(const QString& name) const;
};

enum class BandKind { Title, PageHeader, GroupHeader, MasterData, DetailData, MasterFooter, PageFooter };
enum class ObjectKind { Text, Line, Frame, Picture, Painted };
enum class PrintOn { EveryPage, LastPageOnly };
enum class TextFormat {
    Plain,
    Integer,        // blank when empty
    IntegerNonZero, // blank when 0 or empty
    Time,           // day fraction as H:MM:SS, blank below one second
    ThreeDigits,    // 7 -> 007
    OneDecimal,
};

QString formatValue(const QVariant& value, TextFormat format);

// Draws a painted object into its rectangle. The painter works in report
// units (1/96 inch, as a screen at 96 dpi) whatever the output, and paints
// vectors into a PDF or a printer; it is clipped to the rectangle.
using PagePainter = std::function<void(QPainter&, const QRectF&)>;

// Below this a printed text is no longer comfortable to read: DejaVu Sans at
// 6.5 pt has an x-height of about 1.3 mm, the size of small print that
// crews still read at arm's length and that survives a photocopy.
constexpr double kMinPointSize = 6.5;

// Every text is fitted into its rectangle when the report is filled: it
// shrinks from `pointSize` down to `minPointSize` to fit, and what does not
// fit even then wraps onto more lines and makes its band higher.
struct TextStyle {
    double pointSize = 9;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = false; // may break at blanks before it shrinks (headings)
    double minPointSize = kMinPointSize;
};

struct ReportObject {
    QString name;
    ObjectKind kind = ObjectKind::Text;
    QRectF rect; // within the band
    bool visible = true;
    PrintOn printOn = PrintOn::EveryPage;
    std::function<bool(const RowContext&)> printIf; // per row; unset = always

    // Text: `compute` wins, then `field` with `format`, then the template
    // `text`, in which [name] is a report variable, a field, [Page#] or
    // [TotalPages#].
    QString text;
    bool literal = false; // print `text` as it stands: "[ft]" is a unit, not a field
    QString field;
    TextFormat format = TextFormat::Plain;
    std::function<QString(const RowContext&)> compute;
    TextStyle style;

    // Lines and frames.
    double lineWidth = 1;
    bool dashed = false;
    QColor fill = Qt::transparent;

    // Picture; an empty image prints nothing.
    QImage image;

    // Painted: the drawing of a row, made when the row is laid out; an empty
    // one prints nothing. What it draws must not depend on the row source,
    // which is gone by the time the page is painted.
    std::function<PagePainter(const RowContext&)> painter;
    // A painted object with a minimum height takes the room below its top
    // down to the page footer, makes its band no higher and never moves a
    // band to another page; with less room than this it is left out.
    double fillMinHeight = 0;
};

struct Band {
    QString name;
    BandKind kind = BandKind::MasterData;
    double height = 0;
    bool newPagePerRow = false; // master data: every master row starts a page
    QString groupField;         // group header: printed when this field changes
    // Row bands: the texts stay centred in the band when a text that wraps
    // makes it higher. In other bands what lies below a higher text moves down.
    bool centredTexts = false;
    // Detail band: when a master row's details do not fit the rest of its
    // page, the rows get lower, down to this height (0: they never do).
    double minHeight = 0;
    std::deque<ReportObject> objects;

    ReportObject* object(const QString& name);
    ReportObject& addText(const QString& name, const QRectF& rect, const QString& text, TextStyle style = {});
    // Fixed text printed as it stands, brackets included.
    ReportObject& addLabel(const QString& name, const QRectF& rect, const QString& text, TextStyle style = {});
    ReportObject& addField(const QString& name, const QRectF& rect, const QString& field,
                           TextFormat format = TextFormat::Plain, TextStyle style = {});
    ReportObject& addComputed(const QString& name, const QRectF& rect,
                              std::function<QString(const RowContext&)> compute, TextStyle style = {});
    ReportObject& addLine(const QString& name, const QLineF& line, double width = 1, bool dashed = false);
    ReportObject& addFrame(const QString& name, const QRectF& rect, double width = 1);
    ReportObject& addPicture(const QString& name, const QRectF& rect);
    ReportObject& addPainted(const QString& name, const QRectF& rect,
                             std::function<PagePainter(const RowContext&)> painter);
    // A painted object in the rest of the page below `top`, left out when
    // that is lower than `minHeight`.
    ReportObject& addPaintedToPageEnd(const QString& name, double left, double top, double width, double minHeight,
                                      std::function<PagePainter(const RowContext&)> painter);
};

// A layout declared in code: bands and named objects on A4 pages.
class Layout {
public:
    explicit Layout(QString name = {});

    QString name;
    QSizeF pageSize{mm(210), mm(297)};
    double margin = mm(10);

    double contentWidth() const { return pageSize.width() - 2 * margin; }

    Band& addBand(BandKind kind, const QString& name, double height);
    Band* band(const QString& name);
    Band* band(BandKind kind);
    const Band* band(BandKind kind) const;
    // An object of any band, by name; nullptr when there is none.
    ReportObject* object(const QString& name);

    const std::deque<Band>& bands() const { return bands_; }

private:
    std::deque<Band> bands_;
};

} // namespace rd::reports
