#pragma once

#include "reports/common_heading.h"
#include "reports/layout.h"

#include <vector>

namespace rd::reports::layouts {

// One printed column of a list: its heading and what a row shows in it.
struct Column {
    QString object;   // name of the row's text object
    QString heading;  // "\n" breaks a heading into lines
    double width = 0; // kRestOfRow: what the other columns leave
    QString field;
    TextFormat format = TextFormat::Plain;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    std::function<QString(const RowContext&)> compute = {};
};

constexpr double kRowTextHeight = 18;
// The width of the column that takes the free space of a row (the name).
constexpr double kRestOfRow = 0;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Puts the columns side by side from x = 0: headings (named "h" + object)
// into `header` at `headerTop`, row texts into `data`. Each text keeps to its
// own column: a long name prints smaller, or on two lines.
void addColumns(Band& header, Band& data, const std::vector<Column>& columns, double headerTop = 0);

// The usual list: common title, a page header of column headings, the data
// band "MasterData1" with its row frame "frVyskaShape", and the footer.
// Column widths add up to the content width; a kRestOfRow column gets what
// the others leave.
Layout listLayout(const QString& name, std::vector<Column> columns, Signatures signatures, double headerHeight = 24);

// Text of an integer field only when the condition holds.
std::function<QString(const RowContext&)> intIf(const QString& field, std::function<bool(const RowContext&)> when);

// Place, name, team and type: the first columns of every result list.
std::vector<Column> resultCrewColumns(double nameWidth, double teamWidth, double typeWidth);
// The route field with this suffix (Trb, Lnd, Lnd1 ...) of the route flown
// k-th, blank when no route is flown k-th or that route is not taken into
// the results (its variable pTickedR .. pTickedY "0").
std::function<QString(const RowContext&)> routeValue(int k, const QString& suffix);

} // namespace rd::reports::layouts
