#pragma once

#include "common/progress.h"
#include "reports/layouts/layouts.h"
#include "reports/tables/competitor_list.h"
#include "workflows/course_workflows.h"

#include <optional>
#include <vector>

namespace rd {

inline const QString kSelectCompetitors = QStringLiteral("Select competitors!");
inline const QString kNoDataForPrint = QStringLiteral("No data for print!");

// Draws a crew's flight (by its starting number) into a rectangle of its
// debriefing form, in report units. It is kept by the filled forms until
// they are printed, so it must hold what it draws.
using CrewMapPainter = reports::layouts::CrewPainter;

// Makes the painter for the crews (starting numbers) of one print; asked
// only when the forms print maps, so a print without maps reads no track.
using CrewMapSource = std::function<CrewMapPainter(const std::vector<int>& startingNumbers)>;

// The flight maps the debriefing forms of the route print: per crew its
// course, track, findings and passages over the competition's base map.
CrewMapSource crewFlightMaps(const Competition& competition, int route);

// Whether the debriefing forms print the crews' flight maps: the
// competition's setting unless `printMap` overrides it for this print.
bool printsFlightMaps(const Competition& competition, std::optional<bool> printMap);

// "Print the flight map on debriefing forms" ticked or cleared: stored as
// the setting and saved. False after a message.
bool setFlightMapsOnForms(Competition& competition, bool on, UserDialogs& dialogs);

// The debriefing forms of the crews with these starting numbers on the
// route, one page each in starting-number order whatever the order given,
// after the route is scored with its sums kept as for a flown route. When
// the forms print flight maps (printsFlightMaps) and `crewMaps` is set, each
// crew's map fills the room under its sums. nullopt after a message:
// nothing selected, a starting number of no crew that takes part, or a
// route that could not be scored.
std::optional<reports::PreparedReport> debriefingForms(CourseContext& context, int route,
                                                       std::vector<int> startingNumbers, Progress& progress,
                                                       std::optional<bool> printMap = std::nullopt,
                                                       const CrewMapSource& crewMaps = {});

// The starting numbers of every crew that takes part in the route.
std::vector<int> flyingStartingNumbers(const Competition& competition, int route);

// The penalty report of a route after it is scored; nullopt after a message
// ("No data for print!" when the route has no detail rows or no crew with
// circling or altitude penalties).
std::optional<reports::PreparedReport> penaltyReport(CourseContext& context, int route, Progress& progress);

} // namespace rd
