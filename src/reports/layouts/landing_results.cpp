/*
 * Builds the landing results list: the crew columns, then TAS, then one column per route in flown
 * order (or two, No.1 and No.2, when each route has two landings), then the total. With two
 * landings, groupRoutes then adds route headings, rules and separators over the generated columns
 * and moves the No.1 and No.2 headings below them.
 */
#include "data/routes.h"
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

namespace {

constexpr double kRouteWidth = 64; // one landing column, or No.1 and No.2 side by side
constexpr double kTeamWidth = 112, kTypeWidth = 50, kTasWidth = 36, kTotalWidth = 48;
constexpr double kHeaderHeight = 40, kRouteHeadingHeight = 18;

QString routeHeading(int k)
{
    return flownOrderOrdinal(k) + QStringLiteral(" route");
}

// With two landings each route is a group of two columns: its heading spans
// them over a rule, and lines part the groups from top to bottom.
void groupRoutes(Layout& l, double firstRouteX)
{
    Band* header = l.band(QStringLiteral("PageHeader1"));
    Band* row = l.band(QStringLiteral("MasterData1"));
    // k runs to 5 to add one more separator after the fourth route; route k's group starts at
    // firstRouteX + (k - 1) * 64, so route 3 starts at firstRouteX + 128.
    for (int k = 1; k <= 5; ++k) {
        const double x = firstRouteX + (k - 1) * kRouteWidth;
        header->addLine(QStringLiteral("hfrRouteSep%1").arg(k), QLineF(x, 0, x, kHeaderHeight - 1), 0.5);
        row->addLine(QStringLiteral("frRouteSep%1").arg(k), QLineF(x, 0, x, row->height), 0.5);
        if (k == 5)
            break; // the line before "Total"
        header->addText(QStringLiteral("hfrRoute%1").arg(k), QRectF(x + 2, 1, kRouteWidth - 4, kRouteHeadingHeight - 2),
                        routeHeading(k), TextStyle{8, true, kCentre});
        header->addLine(QStringLiteral("hfrRouteRule%1").arg(k),
                        QLineF(x + 4, kRouteHeadingHeight, x + kRouteWidth - 4, kRouteHeadingHeight), 0.5);
        // The No.1 and No.2 headings move down to start at 20, just under the rule at 18, leaving
        // the space above for the route heading.
        for (int n = 1; n <= 2; ++n)
            header->object(QStringLiteral("hfrRoute%1Lnd%2").arg(k).arg(n))->rect.setTop(kRouteHeadingHeight + 2);
    }
}

} // namespace

Layout frxVysLnd(bool twoLandings)
{
    std::vector<Column> cols = resultCrewColumns(kRestOfRow, kTeamWidth, kTypeWidth);
    cols.push_back({"frPVR", "TAS", kTasWidth, "PVR", TextFormat::Integer, kCentre});
    for (int k = 1; k <= 4; ++k) {
        // With one landing, a route's column is 64 wide and shows its Lnd field; with two, two
        // 32-wide columns show Lnd1 and Lnd2, so a route takes the same width either way.
        if (!twoLandings) {
            cols.push_back({QStringLiteral("frRoute%1").arg(k),
                            routeHeading(k),
                            kRouteWidth,
                            {},
                            TextFormat::Integer,
                            kCentre,
                            routeValue(k, QStringLiteral("Lnd"))});
            continue;
        }
        for (int n = 1; n <= 2; ++n)
            cols.push_back({QStringLiteral("frRoute%1Lnd%2").arg(k).arg(n),
                            QStringLiteral("No.%1").arg(n),
                            kRouteWidth / 2,
                            {},
                            TextFormat::Integer,
                            kCentre,
                            routeValue(k, QStringLiteral("Lnd%1").arg(n))});
    }
    cols.push_back({"frSLnd", "Total", kTotalWidth, "SLnd", TextFormat::Integer, kCentre});
    // The header is 40 high with two landings, to hold the route heading, the rule and the No.
    // captions; otherwise it is 24.
    Layout l = listLayout(QStringLiteral("frxVysLnd"), cols, Signatures::All, twoLandings ? kHeaderHeight : 24);
    if (twoLandings) // a heading stands 1 unit inside its column
        groupRoutes(l, l.object(QStringLiteral("hfrRoute1Lnd1"))->rect.left() - 1);
    return l;
}

} // namespace rd::reports::layouts
