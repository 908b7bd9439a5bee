#include "course/route_check.h"

#include "data/routes.h"

namespace rd {

namespace {
constexpr std::size_t kMaxRows = 37;
constexpr std::size_t kMinRows = 5;
} // namespace

QString routeCheckFailure(const Competition& competition, int route)
{
    const std::vector<int> rows = competition.courseRowsOf(route);
    if (rows.size() > kMaxRows)
        return QStringLiteral("Too many inserted points!");
    if (rows.size() < kMinRows)
        return QStringLiteral("Insufficient route data!");
    const auto place = [&](std::size_t k) { return competition.trat[rows[k]].CisMi; };
    if (place(0) != kTakeOff || place(1) != kTakeOff)
        return QStringLiteral("T/O missing!");
    if (place(2) != kStartPoint)
        return QStringLiteral("SP missing!");
    if (place(3) != kTurnPoint)
        return QStringLiteral("TP missing!");
    return {};
}

bool checkRoute(const Competition& competition, int route, UserDialogs& dialogs)
{
    const QString failure = routeCheckFailure(competition, route);
    if (failure.isEmpty())
        return true;
    dialogs.warning(
        QStringLiteral("The route %1\n\n%2\n\nThe route will not be calculated.").arg(routeWord(route), failure));
    return false;
}

} // namespace rd
