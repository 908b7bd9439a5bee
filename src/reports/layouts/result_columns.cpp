#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

namespace {
const char* const kOrderVariables[] = {"pCisEtR", "pCisEtG", "pCisEtB", "pCisEtY"};
// "0" for a route not taken into the results: its fields print empty.
const char* const kTickedVariables[] = {"pTickedR", "pTickedG", "pTickedB", "pTickedY"};

} // namespace

std::vector<Column> resultCrewColumns(double nameWidth, double teamWidth, double typeWidth)
{
    return {
        {"frUmist", "Place", 36, "Umist", TextFormat::Integer, kCentre},
        {"frJmeno", "Name", nameWidth, "Jmeno"},
        {"frAK", "Team", teamWidth, "AK"},
        {"frTyp", "Type", typeWidth, "Typ"},
    };
}

// The route field `suffix` (Trb, Lnd, Lnd1 ...) of the route flown k-th.
std::function<QString(const RowContext&)> routeValue(int k, const QString& suffix)
{
    return [k, suffix](const RowContext& c) {
        const int route = routeOfColumn(c, k);
        if (route == 0 || c.variable(QString::fromLatin1(kTickedVariables[route - 1])).trimmed() == QLatin1String("0"))
            return QString();
        return formatValue(c.field(QStringLiteral("E%1%2").arg(route).arg(suffix)), TextFormat::Integer);
    };
}

int routeOfColumn(const RowContext& ctx, int k)
{
    for (int route = 1; route <= 4; ++route)
        if (ctx.variable(QString::fromLatin1(kOrderVariables[route - 1])).trimmed().toInt() == k)
            return route;
    return 0;
}

} // namespace rd::reports::layouts
