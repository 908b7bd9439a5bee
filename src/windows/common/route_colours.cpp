/*
 * Maps a route number to its fixed colour and builds a style sheet painting a selector in it.
 */
#include "windows/common/route_colours.h"

#include "data/routes.h"

#include <algorithm>

namespace rd {

QColor routeColour(int route)
{
    static const QColor colours[kRouteCount] = {QColor(220, 30, 30), QColor(20, 160, 50), QColor(30, 80, 220),
                                                QColor(245, 210, 0)};
    // The route is clamped into 1 .. kRouteCount before indexing, so the table is never read out
    // of bounds; route 2 reads colours[1].
    return colours[std::clamp(route, 1, kRouteCount) - 1];
}

QString routeStyleSheet(const QString& selector, int route)
{
    const bool yellow = std::clamp(route, 1, kRouteCount) == 4;
    return QStringLiteral("%1 { background-color: %2; color: %3; }")
        .arg(selector, routeColour(route).name(), yellow ? QStringLiteral("black") : QStringLiteral("white"));
}

} // namespace rd
