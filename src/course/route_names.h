#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace rd {

// Route 1..4: letter R G B Y, word and directory RED GREEN BLUE YELLOW.
QChar routeLetter(int route);
QString routeWord(int route);

// "RED", "red", "Green" ... or the colour index "1".."4".
std::optional<int> parseRoute(const QString& text);

bool isRoute(int route);

} // namespace rd
