/*
 * Builds the route and overall result lists and the messages they show, and ticks routes into the
 * settings. routeResults asks about unreviewed items for an official list, then runs the route
 * check (which ticks the route) and scores the route. It refuses a route that was not flown, and
 * otherwise lists and places the crews inside a bulk edit before preparing the report.
 * overallResults validates the request, ticks exactly the chosen routes, scores each one, warns
 * about routes not flown and about missing crews, and then ranks by kind. Both change the
 * competition's settings and placings as they go.
 */
#include "workflows/results_workflows.h"

#include "course/route_check.h"
#include "data/bulk_edit.h"
#include "data/routes.h"
#include "data/settings_line.h"
#include "reports/layouts/layouts.h"
#include "reports/tables/results_reports.h"
#include "review/review_items.h"
#include "scoring/individual_results.h"
#include "scoring/landing_entries.h"
#include "scoring/landing_results.h"
#include "scoring/route_results.h"
#include "scoring/team_results.h"
#include "workflows/route_scoring_workflows.h"

#include <QStringList>

namespace rd {

// The refused form names the routes and says their results are not printed. The other form
// switches between singular and plural by count: one route gives "The X route counts ... its
// penalties", and two or more give "The routes X, Y count ... their penalties".
QString notFlownMessage(const std::vector<int>& routes, bool refused)
{
    QStringList words;
    for (int route : routes)
        words << routeWord(route);
    if (refused)
        return QStringLiteral("The %1 route counts as not flown: no crew has a penalty that shows a flight.\n"
                              "Its results are not printed.")
            .arg(words.join(u", "));
    return QStringLiteral("%1 %2 as not flown: %3 penalties count 0 in these results.")
        .arg(routes.size() == 1 ? QStringLiteral("The %1 route").arg(words.front())
                                : QStringLiteral("The routes %1").arg(words.join(u", ")),
             routes.size() == 1 ? QStringLiteral("counts") : QStringLiteral("count"),
             routes.size() == 1 ? QStringLiteral("its") : QStringLiteral("their"));
}

namespace {

// A crew without a landing entry scores 0 there and would win the landings.
bool missingLandingsAccepted(UserDialogs& dialogs, const Competition& c, const OverallRequest& request)
{
    // An empty list of crews means nothing needs to be asked.
    const QString crews = crewsWithoutLandingLetter(c, request.routes);
    if (crews.isEmpty())
        return true;
    const QString text = QStringLiteral("These crews have no landing letter; their landings count 0 penalty "
                                        "points:\n%1")
                             .arg(crews);
    // When not asking, the crews are named in a warning and the results go on.
    if (!request.askAboutMissingLandings) {
        dialogs.warning(text);
        return true;
    }
    return dialogs.question(text + QStringLiteral("\n\nGo on with the results?"));
}

} // namespace

// The setting key is "Gcb" followed by the route word with only its first letter capitalised, so a
// word GREEN gives GcbGreen. The setting is "1" or "0", and the result of setting it is ignored.
void tickRoute(Settings& settings, int route, bool ticked)
{
    (void)setSettingComputed(settings,
                             QStringLiteral("Gcb") + routeWord(route).left(1) + routeWord(route).mid(1).toLower(),
                             ticked ? QStringLiteral("1") : QStringLiteral("0"));
}

bool checkRouteForResults(CourseContext& context, int route)
{
    if (!checkRoute(context.competition, route, context.dialogs))
        return false;
    tickRoute(context.competition.settings, route, true);
    return true;
}

QString unreviewedNote(int count)
{
    return count == 1 ? QStringLiteral("1 review item of this route is unreviewed.")
                      : QStringLiteral("%1 review items of this route are unreviewed.").arg(count);
}

// The wording follows the count: with 1 it reads "1 review item of the X route is unreviewed",
// with 3 "3 review items of the X route are unreviewed".
QString unreviewedOfficialQuestion(int route, int count)
{
    return QStringLiteral("%1 review item%2 of the %3 route %4 unreviewed. Print the official results all the same?")
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"))
        .arg(routeWord(route))
        .arg(count == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

std::optional<reports::PreparedReport> routeResults(CourseContext& context, int route, bool official,
                                                    ResultCategory category, Progress& progress)
{
    // A number that is not a route returns nullopt without a message.
    if (!isRoute(route))
        return std::nullopt;
    const int unreviewed = unreviewedCount(context.competition, route);
    // Only an official list with unreviewed items asks; a "no" stops the list.
    if (official && unreviewed > 0 && !context.dialogs.question(unreviewedOfficialQuestion(route, unreviewed)))
        return std::nullopt;
    if (!checkRouteForResults(context, route))
        return std::nullopt;
    bool flown = false;
    if (!scoreRoute(context, route, SumsFor::Results, progress, &flown))
        return std::nullopt;
    if (!flown) {
        context.dialogs.error(notFlownMessage({route}, true));
        return std::nullopt;
    }
    Competition& c = context.competition;
    // The category that actually counts comes from the settings, and it is used for both the rows
    // and the title.
    const ResultCategory counted = effectiveCategory(c.settings, category);
    const std::vector<int> rows = routeResultRows(c, route, counted);
    // The places go in as one bulk edit, saved on commit.
    BulkEdit bulk(c, context.dialogs);
    placeRouteCrews(c, route, rows);
    bulk.commit();
    auto prepared = reports::routeResultsReport(c, route, rows, routeResultsTitle(c.settings, route, official, counted));
    // A preliminary list with unreviewed items carries the count as a note under its title.
    if (!official && unreviewed > 0)
        reports::layouts::addTitleNote(prepared.report.layout(), QStringLiteral("frReviewNote"), unreviewedNote(unreviewed));
    return prepared;
}

std::optional<reports::PreparedReport> overallResults(CourseContext& context, const OverallRequest& request,
                                                      Progress& progress, const ResultsCheck& check)
{
    Competition& c = context.competition;
    // With no route ticked there is only a warning and no list.
    if (std::none_of(request.routes.begin(), request.routes.end(), [](bool ticked) { return ticked; })) {
        context.dialogs.warning(kChooseTheRoutes);
        return std::nullopt;
    }
    if (request.kind == OverallKind::Teams) {
        // The team size is checked only for team results and, once accepted, is stored in the
        // settings.
        if (request.teamSize < kSmallestTeam || request.teamSize > kLargestTeam) {
            context.dialogs.error(QStringLiteral("A team counts 2 or 3 crews, not %1.").arg(request.teamSize));
            return std::nullopt;
        }
        (void)setSettingComputed(c.settings, QStringLiteral("GPocetPosDoDr"), QString::number(request.teamSize));
    }
    // The Air BP Trophy skips the missing-landing check. For the other kinds, a refusal to go on
    // stops here.
    if (request.kind != OverallKind::AirBpTrophy && !missingLandingsAccepted(context.dialogs, c, request))
        return std::nullopt;
    // Routes not chosen are unticked, so the settings match this request exactly.
    for (int route = 1; route <= kRouteCount; ++route)
        tickRoute(c.settings, route, request.routes[std::size_t(route - 1)]);

    std::vector<int> notFlown;
    // Each ticked route is scored, and the first one that fails to score ends the run.
    for (int route = 1; route <= kRouteCount; ++route) {
        if (!request.routes[std::size_t(route - 1)])
            continue;
        bool flown = false;
        if (!scoreRoute(context, route, SumsFor::Results, progress, &flown))
            return std::nullopt;
        if (!flown)
            notFlown.push_back(route);
    }
    if (!notFlown.empty())
        context.dialogs.warning(notFlownMessage(notFlown, false));

    // The Air BP Trophy builds its totals differently from the other kinds; crews missing from
    // this table are only warned about.
    const TotalsFor totals = request.kind == OverallKind::AirBpTrophy ? TotalsFor::AirBpTrophy : TotalsFor::Individuals;
    const QString missing = missingCrewsMessage(VypVysl(c, request.routes, totals));
    if (!missing.isEmpty())
        context.dialogs.warning(missing);

    const ResultCategory counted = effectiveCategory(c.settings, request.category);
    const QString title = overallResultsTitle(request.kind, request.official, counted);
    switch (request.kind) {
    case OverallKind::Individuals:
    case OverallKind::AirBpTrophy: {
        const std::vector<int> rows = individualResultRows(c, counted);
        // The check sees the rows before they are placed.
        if (check)
            check(rows);
        placeIndividuals(c, rows);
        return reports::overallResultsReport(c, rows, title, request.routes);
    }
    // Landing and team results are ranked here and are not placed.
    case OverallKind::Landing: return reports::landingResultsReport(c, rankLandings(c, counted), title, request.routes);
    case OverallKind::Teams:
        return reports::teamResultsReport(c, VypTeam(c, counted, request.teamSize, progress), title);
    }
    return std::nullopt;
}

} // namespace rd
