/*
 * Builds two per-route crew reports: the debriefing forms and the mistakes list. Both go through
 * the local prepare, which wraps the chosen crew rows, installs the layout and common heading, and
 * sets the route number variable. The debriefing forms then add each crew's point rows as detail
 * rows. The penalty list sizes its rows by their count.
 */
#include "reports/tables/penalty_reports.h"

#include "reports/common_heading.h"
#include "reports/layouts/layouts.h"
#include "reports/tables/route_titles.h"
#include "reports/tables/settings_heading.h"

namespace rd::reports {

namespace {

// The route's title after `prefix`; with no order 1..4 the title stays unset.
QString titleOf(const Competition& competition, int route, const QString& prefix)
{
    // GPorCisEt holds each route's flown order, indexed by route - 1, and routeOrderTitle returns
    // empty for an order it cannot name.
    const QString route_ = routeOrderTitle(competition.settings.GPorCisEt[route - 1], route);
    // An empty route title is passed on empty, so the heading never shows the prefix alone.
    return route_.isEmpty() ? QString() : prefix + route_;
}

// The report reads the rows through the raw pointer given to setRows, while the PreparedReport
// owns them, so the two must be kept and moved together.
PreparedReport prepare(const Competition& competition, int route, Layout layout, const QString& title,
                       const std::vector<int>& crewRows)
{
    PreparedReport prepared;
    prepared.rows = std::make_unique<TableRows>(competition.routeCrews(route), crewRows);
    prepared.report = Report(std::move(layout));
    fillCommonHeading(prepared.report, headingFromSettings(competition.settings, title, competition.dir));
    prepared.report.setVariable(QStringLiteral("pCisEt"), QString::number(route));
    prepared.report.setRows(prepared.rows.get());
    return prepared;
}

} // namespace

PreparedReport debriefingFormsReport(const Competition& competition, int route, const std::vector<int>& crewRows,
                                     std::function<std::vector<int>(int crewRow)> pointRows,
                                     layouts::CrewPainter crewPicture)
{
    PreparedReport prepared = prepare(competition, route, layouts::frxBL(std::move(crewPicture)),
                                      titleOf(competition, route, QStringLiteral("Debriefing form:  ")), crewRows);
    // setDetails clears any detail rows already built, so it is safe to call after prepare.
    // `pointRows` receives the crew's table row, not its printed position.
    prepared.rows->setDetails(competition.routeDetails(route), std::move(pointRows));
    return prepared;
}

PreparedReport penaltyReportOf(const Competition& competition, int route, const std::vector<int>& crewRows)
{
    PreparedReport prepared = prepare(competition, route, layouts::frxChyby(),
                                      titleOf(competition, route, QStringLiteral("Mistakes:  ")), crewRows);
    // The row height follows the number of crews printed; the frPorSt field names the object that
    // applyRowHeight works on.
    applyRowHeight(prepared.report.layout(), int(crewRows.size()), QStringLiteral("frPorSt"));
    return prepared;
}

} // namespace rd::reports
