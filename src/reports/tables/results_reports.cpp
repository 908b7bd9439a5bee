/*
 * Builds the result reports: the crew results of one route, and the overall, landing and team
 * results over the competition's result table. Each goes through prepare, which wraps the rows,
 * installs the layout and heading, sets one pCisEt variable per route letter to that route's flown
 * position, and sizes the rows by their count. The overall and landing results then set a pTicked
 * flag per route. The team results also build a spreadsheet with one line per crew that carries
 * its team's place and total.
 */
#include "reports/tables/results_reports.h"

#include "data/routes.h"
#include "reports/common_heading.h"
#include "reports/layouts/layouts.h"
#include "reports/tables/settings_heading.h"

namespace rd::reports {

namespace {

PreparedReport prepare(const Competition& competition, const TableBase& table, Layout layout,
                       const std::vector<int>& rows, const QString& title)
{
    PreparedReport prepared;
    prepared.rows = std::make_unique<TableRows>(table, rows);
    prepared.report = Report(std::move(layout));
    fillCommonHeading(prepared.report, headingFromSettings(competition.settings, title, competition.dir));
    // The route columns follow the order in which the routes are flown.
    for (int route = 1; route <= kRouteCount; ++route)
        prepared.report.setVariable(QStringLiteral("pCisEt") + routeLetter(route),
                                    QString::number(competition.settings.GPorCisEt[route - 1]));
    prepared.report.setRows(prepared.rows.get());
    // The row height depends on how many rows print; frUmist is the field applyRowHeight measures
    // by.
    applyRowHeight(prepared.report.layout(), int(rows.size()), QStringLiteral("frUmist"));
    return prepared;
}

// The flags are set as the texts "1" and "0", one per route letter, because report variables are
// texts.
void markTicked(PreparedReport& prepared, const TickedRoutes& ticked)
{
    for (int route = 1; route <= kRouteCount; ++route)
        prepared.report.setVariable(QStringLiteral("pTicked") + routeLetter(route),
                                    ticked[std::size_t(route - 1)] ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

PreparedReport routeResultsReport(const Competition& competition, int route, const std::vector<int>& crewRows,
                                  const QString& title)
{
    PreparedReport prepared = prepare(competition, competition.routeCrews(route), layouts::frxVys_E(), crewRows, title);
    // The plain pCisEt names the route itself, beside the lettered pCisEt variables that prepare
    // already set to flown positions.
    prepared.report.setVariable(QStringLiteral("pCisEt"), QString::number(route));
    return prepared;
}

PreparedReport overallResultsReport(const Competition& competition, const std::vector<int>& resultRows,
                                    const QString& title, const TickedRoutes& ticked)
{
    PreparedReport prepared = prepare(competition, competition.vys, layouts::frxVys(), resultRows, title);
    markTicked(prepared, ticked);
    return prepared;
}

PreparedReport landingResultsReport(const Competition& competition, const std::vector<int>& resultRows,
                                    const QString& title, const TickedRoutes& ticked)
{
    PreparedReport prepared =
        prepare(competition, competition.vys, layouts::frxVysLnd(competition.settings.GDvePrist), resultRows, title);
    markTicked(prepared, ticked);
    return prepared;
}

PreparedReport teamResultsReport(const Competition& competition, const std::vector<int>& resultRows,
                                 const QString& title)
{
    PreparedReport prepared = prepare(competition, competition.vys, layouts::frxVysTeam(), resultRows, title);
    // Every crew row names its team with the team's place and total, so that
    // a spreadsheet can sort and filter it.
    publishing::ResultSheet sheet;
    sheet.headings = {QStringLiteral("Team place"), QStringLiteral("Team"), QStringLiteral("Team total"),
                      QStringLiteral("Name"), QStringLiteral("Crew points")};
    // The team place carries forward: a row with Pocet == 1 sets it from its Umist, and the rows
    // after it keep that place until the next such row. For example, rows with Pocet 1, 2, 3 where
    // the first has Umist 2 all get "2". The rows must therefore come grouped in that order.
    int teamPlace = 0;
    for (int row : resultRows) {
        const ResultRecord& r = competition.vys[row];
        if (r.Pocet == 1)
            teamPlace = r.Umist;
        // A place still 0, which happens before any row with Pocet == 1, prints as an empty cell
        // rather than "0".
        sheet.rows.push_back({teamPlace > 0 ? QString::number(teamPlace) : QString(), r.AK,
                              QString::number(r.SumTrbTeam), r.Jmeno, QString::number(r.SumTrb)});
    }
    prepared.spreadsheet = std::move(sheet);
    return prepared;
}

} // namespace rd::reports
