/*
 * Tells whether a route's rows for one starting number hold anything evaluated or entered, so that
 * a rebuild can ask before discarding them. It also labels such a row. Rows are matched by PorSt,
 * and each kind of content is reported at most once, however many rows hold it.
 */
#include "crews/stored_results.h"

#include "common/day_time.h"

namespace rd {

namespace {

bool detailHoldsResults(const RouteDetailRecord& r)
{
    // Any nonempty CasA time, or any nonzero count, penalty or altitude value, counts as a result.
    return !isEmptyTime(r.CasA) || r.Kr != 0 || r.TrbKr != 0 || r.TrbTP != 0 || r.VyskaMin != 0 || r.VyskaMax != 0
           || r.TrbVyskaMin != 0 || r.TrbVyskaMax != 0;
}

bool crewHoldsPenalties(const RouteCrewRecord& r)
{
    if (r.TrbFotoCP != 0 || r.TrbFotoTrat != 0 || r.TrbZn != 0 || r.TrbObalka != 0 || r.TrbNeInstr != 0
        || r.TrbNeMonitor != 0 || r.TrbSafety != 0)
        return true;
    // Each of the two landings counts through an area letter, nonzero metres or any set penalty
    // item.
    for (int landing = 0; landing < 2; ++landing) {
        if (!r.AreaLetter[landing].isEmpty() || r.TrbLndMetry[landing] != 0)
            return true;
        for (bool item : r.TrbLndB[landing])
            if (item)
                return true;
    }
    return false;
}

} // namespace

QStringList storedResultsOf(const Competition& competition, int route, int porSt)
{
    QStringList found;
    const auto& details = competition.routeDetails(route);
    for (const RouteDetailRecord& r : details.rows()) {
        if (r.PorSt == porSt && detailHoldsResults(r)) {
            found << QStringLiteral("passage times and findings");
            break;
        }
    }
    for (const RouteCrewRecord& r : competition.routeCrews(route).rows()) {
        if (r.PorSt == porSt && crewHoldsPenalties(r)) {
            found << QStringLiteral("entered penalties");
            break;
        }
    }
    return found;
}

QString crewRowLabel(const Competition& competition, int route, int porSt)
{
    for (const RouteCrewRecord& r : competition.routeCrews(route).rows())
        if (r.PorSt == porSt && !r.Jmeno.isEmpty())
            return QStringLiteral("%1 (%2)").arg(porSt).arg(r.Jmeno);
    return QString::number(porSt);
}

} // namespace rd
