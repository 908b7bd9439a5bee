/*
 * Builds the flight-plan report of one route. It picks the crew rows whose starting number appears
 * in `starts`, attaches to each crew its planned point rows as detail rows, chooses the zero-time
 * or real-time layout, and fills the common heading and route variables. flightPlansPdf runs the
 * same preparation and writes the prepared report to a PDF file.
 */
#include "reports/tables/flight_plan_report.h"

#include "data/routes.h"
#include "reports/layouts/layouts.h"
#include "reports/output.h"
#include "reports/tables/route_titles.h"
#include "reports/tables/settings_heading.h"

namespace rd::reports {

namespace {

bool isPlanned(int place)
{
    // A point counts as planned when it is the start point or lies strictly between kLegPoint and
    // kLandingPoint; every other detail row is left off the plan.
    return place == kStartPoint || (place > kLegPoint && place < kLandingPoint);
}

} // namespace

PreparedReport flightPlans(const Competition& c, int route, FlightPlanKind kind, bool legTimes,
                           const std::vector<int>& starts)
{
    const auto& crews = c.routeCrews(route);
    std::vector<int> rows;
    // The outer loop over `starts` keeps their order for the pages. Each start takes only the
    // first crew row with that number (the break), and a start no crew has adds no page.
    for (int start : starts)
        for (int row = 0; row < crews.rowCount(); ++row)
            if (crews[row].PorSt == start) {
                rows.push_back(row);
                break;
            }

    PreparedReport prepared;
    prepared.rows = std::make_unique<TableRows>(crews, rows);
    // The lambda holds the competition by reference, so `c` must outlive the returned rows. It
    // reads the crew's starting number again from the crew row and keeps only the planned detail
    // rows.
    prepared.rows->setDetails(c.routeDetails(route), [&c, route](int crewRow) {
        std::vector<int> points;
        for (int row : c.detailRowsOf(route, c.routeCrews(route)[crewRow].PorSt))
            if (isPlanned(c.routeDetails(route)[row].CisMi))
                points.push_back(row);
        return points;
    });
    prepared.report =
        Report(kind == FlightPlanKind::ZeroTime ? layouts::frxNP_Zero(legTimes) : layouts::frxNP_Real(legTimes));
    const Settings& s = c.settings;
    fillCommonHeading(prepared.report, headingFromSettings(s, flightPlanTitle(s, route), c.dir));
    // GJmenoLet is indexed by route - 1, so `route` is 1-based here.
    prepared.report.setVariable(QStringLiteral("pJmLet"), s.GJmenoLet[route - 1]);
    prepared.report.setVariable(QStringLiteral("pCisEt"), QString::number(route));
    prepared.report.setRows(prepared.rows.get());
    return prepared;
}

QString flightPlansPdf(const Competition& c, int route, FlightPlanKind kind, bool legTimes,
                       const std::vector<int>& starts, const QString& pdfPath)
{
    PreparedReport prepared = flightPlans(c, route, kind, legTimes, starts);
    return writePdf(prepared.report.prepare(), pdfPath);
}

} // namespace rd::reports
