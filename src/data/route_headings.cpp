/*
 * Copies the competition's four heading texts, each cut to its first 60 characters, and the
 * magnetic variation GDekl into every row of the crew table of each route 1 to kRouteCount.
 */
#include "data/route_headings.h"

#include "data/competition.h"

namespace rd {

void copyHeadingsToRouteCrews(Competition& competition)
{
    const Settings& s = competition.settings;
    for (int route = 1; route <= kRouteCount; ++route) {
        auto& crews = competition.routeCrews(route);
        for (int row = 0; row < crews.rowCount(); ++row) {
            crews.setComputed(row, cdsE::Nazev, s.GNazev.left(60));
            crews.setComputed(row, cdsE::Nazev1, s.GNazev1.left(60));
            crews.setComputed(row, cdsE::Nazev2, s.GNazev2.left(60));
            crews.setComputed(row, cdsE::Nazev3, s.GNazev3.left(60));
            crews.setComputed(row, cdsE::Dekl, s.GDekl);
        }
    }
}

} // namespace rd
