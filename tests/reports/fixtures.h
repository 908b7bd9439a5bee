#pragma once

#include "reports/common_heading.h"
#include "reports/row_source.h"

// Rows shaped like the competition tables, for every layout.
namespace fixtures {

using rd::reports::CommonHeading;
using rd::reports::MemoryRows;

CommonHeading heading(const QString& title);
QString crewName(int i); // Czech names, so diacritics get printed

MemoryRows competitors(int n);
MemoryRows startingList();         // two groups, categories on
MemoryRows flightPlanCrews(int n); // crew rows with SP, TP 01, iFP, iSP, TP 02, FP points
MemoryRows courseRows();
MemoryRows debriefingCrews(int n); // crew rows with T/O, SP, TP, invalid TP, FP, LND points
MemoryRows routeResults(int n);
MemoryRows overallResults(int n);
MemoryRows teamResults(); // two teams of three
MemoryRows penaltyCrews();

} // namespace fixtures

#include "reports/layouts/layouts.h"
#include "reports/report.h"

#include <memory>

namespace fixtures {

// A layout filled with fixture rows, heading and variables, ready to prepare.
struct Sample {
    std::unique_ptr<MemoryRows> rows;
    std::unique_ptr<rd::reports::RowSource> view; // what the report reads instead of `rows`, when set
    rd::reports::Report report;
};
QStringList sampleNames();
// `crewPicture`: the debriefing form's crew painter.
Sample sample(const QString& layoutName, int crews = 12, rd::reports::layouts::CrewPainter crewPicture = {});

// Every text at its field's full size in wide letters (names 40, teams 16,
// types and registrations 8, headings 60 ...), numbers at their widest.
QString fullText(int size);
Sample fullSizeSample(const QString& layoutName, int crews = 12, rd::reports::layouts::CrewPainter crewPicture = {});
// Point rows of a route of `n` rows (course table's longest: 37), for forms
// and flight plans alike.
std::vector<QVariantMap> routePoints(int n, double takeOff);

} // namespace fixtures
