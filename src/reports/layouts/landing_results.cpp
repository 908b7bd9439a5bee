#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxVysLnd(bool twoLandings)
{
    std::vector<Column> cols = resultCrewColumns(150, 115, 55);
    cols.push_back({"frPVR", "TAS", 40, "PVR", TextFormat::Integer, kCentre});
    for (int k = 1; k <= 4; ++k) {
        const QString route = routeOrdinal(k) + QStringLiteral(" route");
        if (!twoLandings) {
            cols.push_back({QStringLiteral("frRoute%1").arg(k),
                            route,
                            60,
                            {},
                            TextFormat::Integer,
                            kCentre,
                            routeValue(k, QStringLiteral("Lnd"))});
            continue;
        }
        for (int n = 1; n <= 2; ++n)
            cols.push_back({QStringLiteral("frRoute%1Lnd%2").arg(k).arg(n),
                            QStringLiteral("No.%1").arg(n),
                            30,
                            {},
                            TextFormat::Integer,
                            kCentre,
                            routeValue(k, QStringLiteral("Lnd%1").arg(n))});
    }
    cols.push_back({"frSLnd", "Total", 78, "SLnd", TextFormat::Integer, kCentre});
    Layout l = listLayout(QStringLiteral("frxVysLnd"), cols, Signatures::All, twoLandings ? 40 : 24);
    if (twoLandings) {
        // The route headings span their two landings above No.1 and No.2.
        Band* header = l.band(QStringLiteral("PageHeader1"));
        double x = 40 + 150 + 115 + 55 + 40;
        for (int k = 1; k <= 4; ++k, x += 60) {
            for (int n = 1; n <= 2; ++n)
                header->object(QStringLiteral("hfrRoute%1Lnd%2").arg(k).arg(n))->rect.setTop(20);
            header->addText(QStringLiteral("hfrRoute%1").arg(k), QRectF(x + 1, 0, 58, 20),
                            routeOrdinal(k) + QStringLiteral(" route"), TextStyle{8, true, kCentre});
        }
    }
    return l;
}

} // namespace rd::reports::layouts
