/*
 * Builds the frxVysTeam team results, one row per crew, shaped by two row predicates. firstMember
 * (Pocet equal to 1) goes with Place, and totalRow (TiskSumTrbDr set) goes with Total, both
 * through intIf. totalRow also blanks the team name and turns on a dashed rule along the row's
 * bottom edge.
 */
#include "reports/layouts/columns.h"
#include "reports/layouts/layouts.h"

namespace rd::reports::layouts {

Layout frxVysTeam()
{
    const auto firstMember = [](const RowContext& c) { return c.intField("Pocet") == 1; };
    const auto totalRow = [](const RowContext& c) { return c.boolField("TiskSumTrbDr"); };
    Layout l =
        listLayout(QStringLiteral("frxVysTeam"),
                   {
                       {"frUmist", "Place", 44, {}, TextFormat::Integer, kCentre, intIf("Umist", firstMember)},
                       {"frAK",
                        "Team",
                        130,
                        {},
                        TextFormat::Plain,
                        kLeft,
                        [totalRow](const RowContext& c) { return totalRow(c) ? QString() : c.field("AK").toString(); }},
                       {"frJmeno", "Name", kRestOfRow, "Jmeno"},
                       {"frSumTrb", "Crew\npoints", 84, "SumTrb", TextFormat::Integer, kCentre},
                       {"frSumTrbTeam", "Total", 100, {}, TextFormat::Integer, kCentre, intIf("SumTrbTeam", totalRow)},
                   },
                   Signatures::All, 34);
    // The rule sits at y = data->height, the bottom edge of the data band, and spans the full
    // content width.
    Band* data = l.band(QStringLiteral("MasterData1"));
    // The team's last row closes the team with a dashed rule.
    data->addLine(QStringLiteral("frDashLine"), QLineF(0, data->height, l.contentWidth(), data->height), 1, true)
        .printIf = totalRow;
    return l;
}

} // namespace rd::reports::layouts
