/*
 * Builds the printed starting list of one route from the crew table jm, and writes it to a PDF
 * file on request. startingList keeps the crew rows with a positive PVR, orders them by their
 * starting position for the route, and installs the layout with an optional course note. It then
 * fills the heading and the route variable. startingListPdf prepares the same report and hands it
 * to writePdf.
 */
#include "reports/tables/starting_list_report.h"

#include "data/routes.h"
#include "reports/layouts/layouts.h"
#include "reports/output.h"
#include "reports/tables/route_titles.h"
#include "reports/tables/settings_heading.h"

#include <algorithm>

namespace rd::reports {

PreparedReport startingList(const Competition& c, int route, const QString& courseNote)
{
    // `i` is the zero-based index into the per-route PorStN arrays, so `route` must be 1-based.
    const int i = route - 1;
    const Settings& s = c.settings;
    std::vector<int> rows;
    for (int row = 0; row < c.jm.rowCount(); ++row)
        if (c.jm[row].PVR > 0)
            rows.push_back(row);
    // The stable sort keeps table order among crews with equal starting positions for this route.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return c.jm[a].PorStN[i] < c.jm[b].PorStN[i]; });
    PreparedReport prepared;
    prepared.rows = std::make_unique<TableRows>(c.jm, rows);
    prepared.report = Report(layouts::frxPorSt());
    // The course note changes the layout, so it goes in before the report is filled and is skipped
    // when empty.
    if (!courseNote.isEmpty())
        layouts::addTitleNote(prepared.report.layout(), QStringLiteral("frCourseNote"), courseNote);
    fillCommonHeading(prepared.report, headingFromSettings(s, startingListTitle(s, route), c.dir));
    prepared.report.setVariable(QStringLiteral("pCisEt"), QString::number(route));
    prepared.report.setRows(prepared.rows.get());
    return prepared;
}

QString startingListPdf(const Competition& c, int route, const QString& courseNote, const QString& pdfPath)
{
    PreparedReport prepared = startingList(c, route, courseNote);
    return writePdf(prepared.report.prepare(), pdfPath);
}

} // namespace rd::reports
