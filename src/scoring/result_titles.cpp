/*
 * Composes the headings of printed results from a prefix chosen by official, then the route's
 * flying-order ordinal or the overall kind, then a category ending.
 */
#include "scoring/result_titles.h"

#include "data/routes.h"

namespace rd {

namespace {

// Together gets a bare full stop, so "Preliminary results individuals." names no category.
QString ending(ResultCategory category)
{
    switch (category) {
    case ResultCategory::Unlimited: return QStringLiteral(" - Unlimited.");
    case ResultCategory::LowTimeCrew: return QStringLiteral(" - Low Time Crew.");
    case ResultCategory::Together: break;
    }
    return QStringLiteral(".");
}

} // namespace

QString routeResultsTitle(const Settings& settings, int route, bool official, ResultCategory category)
{
    const QString prefix = official ? QStringLiteral("Official results:  ") : QStringLiteral("Preliminary results:  ");
    // route counts from 1, so route 1 reads GPorCisEt[0]; an empty ordinal falls back to the
    // colour-only form.
    const QString order = flownOrderOrdinal(settings.GPorCisEt[route - 1]);
    // A route without its number 1..4 is still named by its colour.
    const QString routeText = order.isEmpty() ? QStringLiteral("%1 route").arg(routeWord(route))
                                              : QStringLiteral("%1 route (%2)").arg(order, routeWord(route));
    // The category goes through effectiveCategory here, so without the Low Time Crew category the
    // title always ends in ".".
    return prefix + routeText + ending(effectiveCategory(settings, category));
}

QString overallResultsTitle(OverallKind kind, bool official, ResultCategory category)
{
    const QString results = official ? QStringLiteral("Official results") : QStringLiteral("Preliminary results");
    switch (kind) {
    case OverallKind::Individuals: return results + QStringLiteral(" individuals") + ending(category);
    case OverallKind::AirBpTrophy: return results + QStringLiteral(": Air BP Trophy") + ending(category);
    case OverallKind::Landing: return results + QStringLiteral(": Landing") + ending(category);
    case OverallKind::Teams: break;
    }
    return QStringLiteral("Official results: Team trophy") + ending(category);
}

} // namespace rd
