#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxVys()
{
    std::vector<Column> cols = resultCrewColumns(160, 115, 60);
    cols.push_back({"frImatr", "Registration", 78, "Imatr"});
    for (int k = 1; k <= 4; ++k)
        cols.push_back({QStringLiteral("frRoute%1").arg(k),
                        routeOrdinal(k) + QStringLiteral(" route"),
                        53,
                        {},
                        TextFormat::Integer,
                        kCentre,
                        routeValue(k, QStringLiteral("Trb"))});
    cols.push_back({"frSumTrb", "Total", 53, "SumTrb", TextFormat::Integer, kCentre});
    return listLayout(QStringLiteral("frxVys"), cols, Signatures::All);
}

} // namespace rd::reports::layouts
