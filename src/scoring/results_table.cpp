/*
 * Rebuilds the overall results table from the competitor list and the crew tables of the ticked
 * routes. Competitors taking part are sorted by name, and each is paired with at most one crew row
 * per route. That row's route sums are copied into the competitor's slot for the route, then
 * summed across routes and written as a fresh row. Totals include landing penalties only for
 * individuals. Competitors with no crew row on a ticked route are collected and turned into a
 * message by missingCrewsMessage.
 */
#include "scoring/results_table.h"

#include "data/routes.h"

#include <QStringList>

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

namespace rd {

namespace {

// Saturates a 64-bit sum into T's range instead of letting it wrap: 40000 stored as qint16 becomes
// 32767.
template <class T>
T clamped(qint64 value)
{
    return T(std::clamp<qint64>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The crew rows of a route paired with the competitors: the row carrying the
// competitor's identity, then the row of its starting number on the route when it holds its name, then a
// row with the same name, team, registration and airspeed, then the same
// name alone; two equal crews pair in their order. -1 for a competitor
// without a row.
std::vector<int> pairWithCrewRows(const Competition& c, int route, const std::vector<int>& competitors)
{
    const auto& crews = c.routeCrews(route);
    using Identity = std::tuple<QString, QString, QString, qint32>;
    // Both maps hold only rows with PVR above 0, each list in table order, so take hands out the
    // earliest unused row first.
    std::map<Identity, std::vector<int>> byIdentity;
    std::map<QString, std::vector<int>> byName;
    for (int row = 0; row < crews.rowCount(); ++row) {
        const RouteCrewRecord& crew = crews[row];
        if (crew.PVR <= 0)
            continue;
        byIdentity[{crew.Jmeno, crew.AK, crew.Imatr, crew.PVR}].push_back(row);
        byName[crew.Jmeno].push_back(row);
    }
    // used is shared by all four passes, so a crew row is never given to two competitors and an
    // earlier pass wins.
    std::vector<bool> used(std::size_t(crews.rowCount()), false);
    const auto take = [&](std::vector<int>& candidates) {
        for (int row : candidates)
            if (!used[std::size_t(row)]) {
                used[std::size_t(row)] = true;
                return row;
            }
        return -1;
    };
    std::vector<int> paired(competitors.size(), -1);
    // The row that carries the crew's identity is its own.
    for (std::size_t i = 0; i < competitors.size(); ++i) {
        const qint32 id = crewIdOf(c.jm[competitors[i]]);
        // A competitor whose identity is 0 or less skips this pass.
        for (int row = 0; row < crews.rowCount() && id > 0; ++row)
            if (crewIdOf(crews[row]) == id && crews[row].PVR > 0 && !used[std::size_t(row)]) {
                used[std::size_t(row)] = true;
                paired[i] = row;
                break;
            }
    }
    for (std::size_t i = 0; i < competitors.size(); ++i) {
        if (paired[i] >= 0)
            continue;
        const CrewRecord& crew = c.jm[competitors[i]];
        // PorStN holds one starting number per route, indexed from 0.
        const qint32 number = crew.PorStN[route - 1];
        for (int row = 0; row < crews.rowCount(); ++row) {
            if (crews[row].PorSt == number && crews[row].PVR > 0 && crews[row].Jmeno == crew.Jmeno
                && !used[std::size_t(row)]) {
                used[std::size_t(row)] = true;
                paired[i] = row;
                break;
            }
        }
    }
    for (std::size_t i = 0; i < competitors.size(); ++i) {
        if (paired[i] >= 0)
            continue;
        const CrewRecord& crew = c.jm[competitors[i]];
        // The identity lookup needs name, team, registration and airspeed all equal; take returns
        // -1 when every row of the key is already used.
        const auto found = byIdentity.find({crew.Jmeno, crew.AK, crew.Imatr, crew.PVR});
        if (found != byIdentity.end())
            paired[i] = take(found->second);
    }
    for (std::size_t i = 0; i < competitors.size(); ++i) {
        if (paired[i] >= 0)
            continue;
        const auto found = byName.find(c.jm[competitors[i]].Jmeno);
        if (found != byName.end())
            paired[i] = take(found->second);
    }
    return paired;
}

// The route slots are indexed from 0 while route counts from 1.
void copyRoute(ResultRecord& result, const RouteCrewRecord& crew, int route, TotalsFor totals)
{
    ResultRecord::Route& r = result.E[route - 1];
    r.TP = crew.STrbTP;
    r.Kr = crew.STrbKrouzeni;
    r.Vys = crew.STrbVysky;
    r.Obj = crew.STrbObj;
    r.Ost = crew.STrbOst;
    r.Lnd1 = crew.STrbLnd[0];
    r.Lnd2 = crew.STrbLnd[1];
    r.Lnd = crew.STrbLndCelk;
    r.LndPom = clamped<qint16>(crew.STrbLndCelk);
    // The total is summed in 64 bits, then clamped: TP 100, Kr 20, Obj 30 and Lnd 50 give Trb 200
    // for individuals and 150 for the Air BP Trophy.
    qint64 total = qint64(r.TP) + r.Kr + r.Vys + r.Obj + r.Ost;
    if (totals == TotalsFor::Individuals)
        total += r.Lnd;
    r.Trb = clamped<qint32>(total);
    r.TrbPrint = r.Trb;
}

void sumRoutes(ResultRecord& result, TotalsFor totals)
{
    // Every route slot is summed, ticked or not; SLnd carries the landing sum even when SumTrb
    // leaves it out.
    qint64 tp = 0, kr = 0, vys = 0, obj = 0, ost = 0, lnd = 0;
    for (const ResultRecord::Route& r : result.E) {
        tp += r.TP;
        kr += r.Kr;
        vys += r.Vys;
        obj += r.Obj;
        ost += r.Ost;
        lnd += r.Lnd;
    }
    result.STP = clamped<qint32>(tp);
    result.SKr = clamped<qint32>(kr);
    result.SVys = clamped<qint32>(vys);
    result.SObj = clamped<qint32>(obj);
    result.SOst = clamped<qint32>(ost);
    result.SLnd = clamped<qint32>(lnd);
    result.SumTrb = clamped<qint32>(tp + kr + vys + obj + ost + (totals == TotalsFor::Individuals ? lnd : 0));
}

} // namespace

std::vector<MissingCrew> VypVysl(Competition& competition, const RouteChoice& routes, TotalsFor totals)
{
    auto& vys = competition.vys;
    // Rows are removed from the end until none is left, so each delete targets a valid index.
    while (vys.rowCount() > 0)
        vys.deleteRow(vys.rowCount() - 1);

    std::vector<int> competitors;
    for (int row = 0; row < competition.jm.rowCount(); ++row)
        if (competition.jm[row].PVR > 0)
            competitors.push_back(row);
    static const IndexDef byName{QStringLiteral("Jmeno"), {{&cdsJm::Jmeno, false}}};
    // The name order decides which competitor gets a shared crew row first in the pairing passes.
    competitors = competition.jm.sortedRows(byName, competitors);

    const Settings& s = competition.settings;
    // The officials' fields of this table are shorter than the settings.
    const auto official = [](const QString& name) { return name.left(cdsVys::Direct.size); };
    std::vector<ResultRecord> results(competitors.size());
    for (std::size_t i = 0; i < competitors.size(); ++i) {
        const CrewRecord& crew = competition.jm[competitors[i]];
        ResultRecord& r = results[i];
        r.Jmeno = crew.Jmeno;
        r.AK = crew.AK;
        r.Typ = crew.Typ;
        r.Imatr = crew.Imatr;
        r.PVR = crew.PVR;
        r.heading = crew.heading;
        r.Dvoji = crew.Dvoji;
        // All three officials are cut to the size of the Direct field.
        r.Direct = official(s.GDirector);
        r.Judge = official(s.GJudge);
        r.JudDir = official(s.GJury);
        r.Team = true;
    }

    std::vector<MissingCrew> missing;
    for (int route = 1; route <= kRouteCount; ++route) {
        // An unticked route gets no copy and no missing entries.
        if (!routes[std::size_t(route - 1)])
            continue;
        const std::vector<int> paired = pairWithCrewRows(competition, route, competitors);
        for (std::size_t i = 0; i < competitors.size(); ++i) {
            if (paired[i] < 0)
                missing.push_back({route, results[i].Jmeno});
            else
                copyRoute(results[i], competition.routeCrews(route)[paired[i]], route, totals);
        }
    }
    for (ResultRecord& r : results) {
        sumRoutes(r, totals);
        // Rows are appended in name order, one per competitor, after all routes are paired.
        const int row = vys.insertComputedRow();
        vys.assignComputed(row, r);
    }
    return missing;
}

QString missingCrewsMessage(const std::vector<MissingCrew>& missing)
{
    // No missing crews yields an empty string, so an empty result means there is nothing to
    // report.
    if (missing.empty())
        return {};
    QStringList lines;
    for (const MissingCrew& m : missing)
        lines << QStringLiteral("%1 (%2 route)").arg(m.name, routeWord(m.route));
    return QStringLiteral("These crews are missing from the crews of a route and count 0 on it:\n%1\n\n"
                          "Compute the timetables of the route to bring them in.")
        .arg(lines.join(u'\n'));
}

} // namespace rd
