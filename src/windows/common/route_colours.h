#pragma once

#include <QColor>
#include <QString>

namespace rd {

// The colour of a route (1 RED .. 4 YELLOW), the one place it is defined.
// An unknown route paints as RED, so a window never shows a route without
// colour.
QColor routeColour(int route);

// A style sheet painting `selector` (e.g. "QLineEdit") in the route's
// colour: white text, black on yellow.
QString routeStyleSheet(const QString& selector, int route);

} // namespace rd
