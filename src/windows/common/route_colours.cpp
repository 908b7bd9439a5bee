#include "windows/common/route_colours.h"

#include "data/routes.h"

#include <algorithm>

namespace rd {

QString routeStyleSheet(const QString& selector, int route)
{
    const int colour = std::clamp(route, 1, kRouteCount);
    return QStringLiteral("%1 { background-color: %2; color: %3; }")
        .arg(selector, routeColourName(colour), colour == 4 ? QStringLiteral("black") : QStringLiteral("white"));
}

} // namespace rd
