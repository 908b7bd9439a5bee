/*
 * Builds the printable coordinates report of one route. Printable altitudes are filled in first,
 * then the route's course rows that lie before the landing point are wrapped in a row source,
 * bound to the trat layout, and given the common heading plus the route number as pCisEt. The
 * returned PreparedReport keeps the rows in its own unique_ptr, so the report's pointer to them
 * stays valid for as long as that value lives.
 */
#include "workflows/course_print_workflows.h"

#include "course/course_editing.h"
#include "data/routes.h"
#include "reports/layouts/layouts.h"
#include "reports/tables/settings_heading.h"

namespace rd {

reports::PreparedReport coursePrint(Competition& competition, int route)
{
    fillPrintableAltitudes(competition, route);
    std::vector<int> rows;
    // Only rows whose CisMi is below kLandingPoint are printed, so landing rows never appear in
    // the coordinates.
    for (int row : competition.courseRowsOf(route))
        if (competition.trat[row].CisMi < kLandingPoint)
            rows.push_back(row);

    reports::PreparedReport prepared;
    prepared.rows = std::make_unique<reports::TableRows>(competition.trat, rows);
    prepared.report = reports::Report(reports::layouts::frxTrat());
    // GPorCisEt is indexed with route - 1, so `route` is 1-based here.
    const QString title = QStringLiteral("Coordinates - the %1 route (%2).")
                              .arg(routeWord(route))
                              .arg(competition.settings.GPorCisEt[route - 1]);
    reports::fillCommonHeading(prepared.report,
                               reports::headingFromSettings(competition.settings, title, competition.dir));
    prepared.report.setVariable(QStringLiteral("pCisEt"), QString::number(route));
    prepared.report.setRows(prepared.rows.get());
    return prepared;
}

} // namespace rd
