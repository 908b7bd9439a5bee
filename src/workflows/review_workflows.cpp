/*
 * Builds the chief judge's review sheet for a route. Each review item becomes one row of in-memory
 * data carrying its id, crew, point, kind, value, mark state and note. The unreviewed items are
 * counted on the way and summarised in a note under the title.
 */
#include "workflows/review_workflows.h"

#include "data/routes.h"
#include "reports/layouts/layouts.h"
#include "reports/tables/route_titles.h"
#include "reports/tables/settings_heading.h"
#include "review/review_items.h"
#include "workflows/results_workflows.h"

namespace rd {

QString reviewSheetTitle(const Settings& settings, int route)
{
    // The route's ordinal from the settings and its word, separated by two spaces as in the
    // printed heading.
    return QStringLiteral("Review list:  %1 route  (%2)").arg(reports::routeOrdinal(settings, route), routeWord(route));
}

reports::PreparedReport reviewSheet(const Competition& competition, int route)
{
    // Reads the route's current review items and builds the sheet from them.
    return reviewSheet(competition, route, reviewItems(competition, route));
}

reports::PreparedReport reviewSheet(const Competition& competition, int route, const std::vector<ReviewItem>& items)
{
    // The report is given a raw pointer to the rows, and the rows then move into listRows. The
    // PreparedReport owns them, so they live as long as the report.
    auto rows = std::make_unique<reports::MemoryRows>();
    int unreviewed = 0;
    for (const ReviewItem& item : items) {
        if (item.mark.state == ReviewState::Unreviewed)
            ++unreviewed;
        rows->append({{QStringLiteral("Id"), item.id},
                      {QStringLiteral("StartNo"), item.startNumber},
                      {QStringLiteral("Crew"), item.crewName},
                      {QStringLiteral("Point"), item.pointName},
                      {QStringLiteral("Kind"), reviewKindName(item.kind)},
                      {QStringLiteral("Value"), item.value},
                      {QStringLiteral("State"), reviewStateName(item.mark.state)},
                      {QStringLiteral("Note"), item.mark.note}});
    }
    reports::PreparedReport prepared;
    prepared.report = reports::Report(reports::layouts::frxReview());
    reports::fillCommonHeading(prepared.report, reports::headingFromSettings(competition.settings,
                                                                             reviewSheetTitle(competition.settings, route),
                                                                             competition.dir));
    // No items gives "no review items", any unmarked item gives its count, and otherwise every
    // item is marked.
    const QString summary = items.empty() ? QStringLiteral("The route has no review items.")
                            : unreviewed > 0 ? unreviewedNote(unreviewed)
                                             : QStringLiteral("Every review item of this route is marked.");
    reports::layouts::addTitleNote(prepared.report.layout(), QStringLiteral("frReviewNote"), summary);
    // The row height is fitted to the number of rows, using the field frId.
    reports::applyRowHeight(prepared.report.layout(), rows->rowCount(), QStringLiteral("frId"));
    prepared.report.setRows(rows.get());
    prepared.listRows = std::move(rows);
    return prepared;
}

} // namespace rd
