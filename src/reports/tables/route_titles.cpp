/*
 * Builds route titles from the flown order kept in the settings. routeOrdinal turns a route's
 * position into its ordinal, and the starting-list and flight-plan titles wrap that ordinal with
 * the route word. routeOrderTitle instead takes the order directly and returns empty when it is
 * invalid.
 */
#include "reports/tables/route_titles.h"

#include "data/routes.h"

#include <algorithm>

namespace rd::reports {

QString routeOrdinal(const Settings& settings, int route)
{
    // An invalid route counts as position 1, and the position is clamped to 1..4, so these titles
    // always get an ordinal. For example, position 0 prints as "1st" and position 6 as "4th".
    const int position = isRoute(route) ? settings.GPorCisEt[route - 1] : 1;
    return flownOrderOrdinal(std::clamp(position, 1, 4));
}

QString routeOrderTitle(int order, int route)
{
    const QString ordinal = flownOrderOrdinal(order);
    if (ordinal.isEmpty() || !isRoute(route))
        return {};
    return QStringLiteral("%1 route  (%2)").arg(ordinal, routeWord(route));
}

QString startingListTitle(const Settings& settings, int route)
{
    return QStringLiteral("Starting list:  %1 route  (%2)").arg(routeOrdinal(settings, route), routeWord(route));
}

QString flightPlanTitle(const Settings& settings, int route)
{
    return QStringLiteral("Flight plan:  %1 route  (%2)").arg(routeOrdinal(settings, route), routeWord(route));
}

} // namespace rd::reports
