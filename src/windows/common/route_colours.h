#pragma once

#include <QString>

namespace rd {

// A style sheet painting `selector` (e.g. "QLineEdit") in the route's
// colour: white text, black on yellow. An unknown route paints as RED, so
// a window never shows a route without colour.
QString routeStyleSheet(const QString& selector, int route);

} // namespace rd
