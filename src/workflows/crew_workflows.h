#pragma once

#include "common/progress.h"
#include "crews/starting_list.h"
#include "crews/timetable.h"
#include "reports/tables/competitor_list.h"
#include "reports/tables/flight_plan_report.h"
#include "reports/tables/starting_list_report.h"
#include "workflows/course_workflows.h"

#include <vector>

namespace rd {

// The route of a starting list or a flight plan must have a course that
// passes the route check; false after a message.
bool routeReadyForCrews(CourseContext& context, int route);

// "Ca&lculate" of the two starting-list windows. The manual list never
// reads the course; the automatic one checks a course that is there and
// without one calculates with a route length of 0 and says so.
bool computeAutomaticStartingList(CourseContext& context, int route, const GroupCorrectionDialog& correctGroups);
bool computeManualStartingList(CourseContext& context, int route);

// The starting list to print or preview: the route's values copied into the
// crews' print fields first, then the report over them, with the note of a
// list computed without a course.
reports::PreparedReport printedStartingList(Competition& competition, int route);
// The same list as a PDF file; an empty text on success, else the message.
QString startingListPdf(Competition& competition, int route, const QString& pdfPath);

// The competitor list to print or preview: the route crews brought in line
// when a list of flying crews is asked for and they are stale, the crews
// numbered in print order, then the report over them.
reports::PreparedReport printedCompetitorList(Competition& competition, UserDialogs& dialogs,
                                              reports::CompetitorOrder order, bool unfiltered = false);
// The same list as a PDF file; an empty text on success, else the message.
QString competitorListPdf(Competition& competition, UserDialogs& dialogs, reports::CompetitorOrder order,
                          const QString& pdfPath);

// The timetable of a route as it is before anything reads it: the legs
// through the evaluator when the course changed, then VypCasyN.
TimetableOutcome computeTimetable(CourseContext& context, int route, Progress& progress);
// What a computed timetable holds, in a few lines for the user: the crews
// planned, those whose rows of the points were made anew, legs without a
// wind-triangle solution.
QString timetableSummary(const Competition& competition, int route, const TimetableOutcome& outcome);

// The rows of a flight-plan window after the recomputations before the list:
// zero time marks the crews that represent a group and airspeed (Vyb) and
// lists them by group; real time lists every crew with an airspeed by
// starting number. cdsJm rows; empty after a message.
std::vector<int> flightPlanRows(CourseContext& context, int route, reports::FlightPlanKind kind, Progress& progress);

// The recomputations before printing plans; false after a message.
bool refreshBeforePrinting(CourseContext& context, int route, reports::FlightPlanKind kind, Progress& progress);

// The starting numbers of the selected cdsJm rows, in selection order.
std::vector<int> startNumbersOf(const Competition& competition, int route, const std::vector<int>& crewRows);

} // namespace rd
