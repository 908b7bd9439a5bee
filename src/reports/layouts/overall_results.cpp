/*
 * Builds the overall results list: place, name, team, type and registration, then one 46-wide
 * penalty column per route in flown order, each reading that route's Trb field through routeValue,
 * then the total SumTrb.
 */
#include "data/routes.h"
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxVys()
{
    std::vector<Column> cols = resultCrewColumns(kRestOfRow, 118, 50);
    cols.push_back({"frImatr", "Registration", 70, "Imatr"});
    for (int k = 1; k <= 4; ++k)
        cols.push_back({QStringLiteral("frRoute%1").arg(k),
                        flownOrderOrdinal(k) + QStringLiteral(" route"),
                        46,
                        {},
                        TextFormat::Integer,
                        kCentre,
                        routeValue(k, QStringLiteral("Trb"))});
    cols.push_back({"frSumTrb", "Total", 50, "SumTrb", TextFormat::Integer, kCentre});
    return listLayout(QStringLiteral("frxVys"), cols, Signatures::All);
}

} // namespace rd::reports::layouts
