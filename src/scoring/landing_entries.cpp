/*
 * Builds a warning text that lists, for each ticked route, the participating crews missing an area
 * letter for any landing the competition has.
 */
#include "scoring/landing_entries.h"

#include "data/routes.h"

#include <QStringList>

namespace rd {

QString crewsWithoutLandingLetter(const Competition& c, const RouteChoice& routes)
{
    const int landings = c.settings.GDvePrist ? 2 : 1;
    QStringList lines;
    for (int route = 1; route <= kRouteCount; ++route) {
        // routes is indexed from 0 while route numbers start at 1.
        if (!routes[std::size_t(route - 1)])
            continue;
        QStringList names;
        const auto& crews = c.routeCrews(route);
        for (int row = 0; row < crews.rowCount(); ++row) {
            const RouteCrewRecord& crew = crews[row];
            if (crew.PVR <= 0)
                continue;
            for (int l = 0; l < landings; ++l)
                if (crew.AreaLetter[l].trimmed().isEmpty()) {
                    names << crew.Jmeno;
                    break;
                }
        }
        if (!names.isEmpty())
            lines << routeWord(route) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace rd
