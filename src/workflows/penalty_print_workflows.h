#pragma once

#include "common/progress.h"
#include "reports/tables/competitor_list.h"
#include "workflows/course_workflows.h"

#include <optional>
#include <vector>

namespace rd {

inline const QString kSelectCompetitors = QStringLiteral("Select competitors!");
inline const QString kNoDataForPrint = QStringLiteral("No data for print!");

// The debriefing forms of the crews with these starting numbers on the
// route, one page each in starting-number order whatever the order given,
// after the route is scored with its sums kept as for a flown route.
// nullopt after a message: nothing selected, a starting number of no crew
// that takes part, or a route that could not be scored.
std::optional<reports::PreparedReport> debriefingForms(CourseContext& context, int route,
                                                       std::vector<int> startingNumbers, Progress& progress);

// The starting numbers of every crew that takes part in the route.
std::vector<int> flyingStartingNumbers(const Competition& competition, int route);

// The penalty report of a route after it is scored; nullopt after a message
// ("No data for print!" when the route has no detail rows or no crew with
// circling or altitude penalties).
std::optional<reports::PreparedReport> penaltyReport(CourseContext& context, int route, Progress& progress);

} // namespace rd
