/*
 * Formats a flown position and route as "<ordinal> route  (<route word>)", or empty when either
 * cannot be named.
 */
#include "reports/tables/route_title.h"

#include "data/routes.h"

namespace rd::reports {

QString routeOrderTitle(int order, int route)
{
    const QString ordinal = flownOrderOrdinal(order);
    if (ordinal.isEmpty() || !isRoute(route))
        return {};
    return QStringLiteral("%1 route  (%2)").arg(ordinal, routeWord(route));
}

} // namespace rd::reports
