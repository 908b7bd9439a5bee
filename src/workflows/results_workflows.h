#pragma once

#include "common/progress.h"
#include "reports/tables/prepared_report.h"
#include "scoring/result_category.h"
#include "scoring/result_titles.h"
#include "scoring/results_table.h"
#include "workflows/course_workflows.h"

#include <functional>
#include <optional>
#include <vector>

namespace rd {

inline const QString kChooseTheRoutes = QStringLiteral("Choose the route(s)!");

// "The GREEN route counts as not flown ..." for the routes given.
QString notFlownMessage(const std::vector<int>& routes, bool refused);

// The route check that a route's results begin with; on success the route
// is marked as taken into the overall results (GcbN). False after the
// check's message.
bool checkRouteForResults(CourseContext& context, int route);

// Whether the results go over the route (Gcb: its box in the results panel).
void tickRoute(Settings& settings, int route, bool ticked);

// What a route's results say of the review items no mark covers: a line on
// the preliminary list, a question before the official one.
QString unreviewedNote(int count);
QString unreviewedOfficialQuestion(int route, int count);

// Vys_R .. Vys_Y: the route checked and scored, its crews of the category
// (the one that counts) listed and placed with shared places, the places
// saved, and the list prepared under its preliminary or official title.
// Review items of the route without a mark: the preliminary list says how
// many; the official one is asked about first. nullopt after a message: the
// official list was not wanted, the route check failed, the route could not
// be scored, or it counts as not flown (its list would be all zeros).
std::optional<reports::PreparedReport> routeResults(CourseContext& context, int route, bool official,
                                                    ResultCategory category, Progress& progress);

struct OverallRequest {
    OverallKind kind = OverallKind::Individuals;
    RouteChoice routes{}; // the ticked routes
    ResultCategory category = ResultCategory::Together;
    int teamSize = 2; // GPocetPosDoDr, for the team results
    bool official = true;
    // Crews without a landing letter: asked about (the windows), or only
    // warned about while the results go on (the command line).
    bool askAboutMissingLandings = true;
};

// Shown the listed rows of cdsVys before they are placed (the results
// check window of GOprVysl); the run goes on when it returns.
using ResultsCheck = std::function<void(const std::vector<int>& rows)>;

// VysCelk for one result: the ticked routes scored (RED, GREEN, BLUE,
// YELLOW), the results table built, then the individual results, the Air BP
// Trophy, the landing or the team results ranked and prepared. A route that
// counts as not flown and crews missing from a route's crews are told in a
// warning, and the list is printed all the same. Before the results that
// count landings, crews of the ticked routes with a TAS and no landing
// letter are named, and a "no" to going on stops. nullopt after a message:
// no route ticked ("Choose the route(s)!"), a team size other than 2 or 3,
// or a route that could not be scored.
std::optional<reports::PreparedReport> overallResults(CourseContext& context, const OverallRequest& request,
                                                      Progress& progress, const ResultsCheck& check = {});

} // namespace rd
