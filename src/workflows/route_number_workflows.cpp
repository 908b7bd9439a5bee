/*
 * Builds the route button captions and finds routes that share a number in GPorCisEt, giving one
 * error message for each such route.
 */
#include "workflows/route_number_workflows.h"

namespace rd {

QString routeButtonCaption(int route, int number)
{
    // The ampersand marks each caption's shortcut letter. Routes outside 1..4 get an empty
    // caption.
    static const char* captions[] = {"RE&D route = ", "GREE&N route = ", "&BLUE route = ", "&YELLOW route = "};
    if (route < 1 || route > 4)
        return {};
    return QString::fromLatin1(captions[route - 1]) + QString::number(number);
}

// Each route is listed once if any later route has the same number. Numbers 1, 1, 1, 2 list routes
// 1 and 2, because route 2 matches route 3.
std::vector<int> routesWithRepeatedNumber(const Settings& settings)
{
    std::vector<int> routes;
    for (int route = 1; route <= 3; ++route) {
        for (int later = route + 1; later <= 4; ++later) {
            if (settings.GPorCisEt[route - 1] == settings.GPorCisEt[later - 1]) {
                routes.push_back(route);
                break;
            }
        }
    }
    return routes;
}

bool checkRouteNumbers(const Settings& settings, UserDialogs& dialogs)
{
    const std::vector<int> wrong = routesWithRepeatedNumber(settings);
    // One identical message is shown for each listed route.
    for (std::size_t i = 0; i < wrong.size(); ++i)
        dialogs.error(kWrongRouteNumber);
    return wrong.empty();
}

} // namespace rd
