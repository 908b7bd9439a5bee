/*
 * Moves the rows of a route's crew and detail tables so that each crew's rows follow it to its
 * current starting number, matched by crew identity rather than by row position. ensureCrewIds
 * first makes the identities unique, rowsByNumber gives every number a row, and ownersOfRows
 * decides whose rows each number holds. alignRouteRows then builds every row's wanted content from
 * the unchanged rows, asks before stored results go, writes only the rows that differ, renumbers
 * or deletes detail rows and moves the logger files, all inside one bulk edit.
 */
#include "crews/route_alignment.h"

#include "crews/logger_file_moves.h"
#include "crews/stored_results.h"
#include "data/backups.h"
#include "data/bulk_edit.h"
#include "data/routes.h"

#include <algorithm>
#include <map>
#include <set>

namespace rd {

namespace {

constexpr int kRouteRows = 99;

// The row of every starting number 1..99, adding the rows a short table lacks.
std::map<int, int> rowsByNumber(Table<RouteCrewRecord>& crews)
{
    // When two rows carry one PorSt, the first in table order keeps the number; the other is
    // outside the map and is never written.
    std::map<int, int> rows;
    for (int row = 0; row < crews.rowCount(); ++row)
        if (crews[row].PorSt >= 1 && crews[row].PorSt <= kRouteRows && !rows.count(crews[row].PorSt))
            rows[crews[row].PorSt] = row;
    for (int number = 1; number <= kRouteRows; ++number) {
        if (rows.count(number))
            continue;
        // insertRow may refuse (row < 0); that number then has no row. For a table holding 1..40,
        // rows for 41..99 are appended in that order.
        const int row = crews.insertRow().row;
        if (row < 0)
            continue;
        crews.setComputed(row, cdsE::PorSt, number);
        rows[number] = row; // appended: the earlier rows keep their places
    }
    return rows;
}

bool holdsCrew(const RouteCrewRecord& r)
{
    return crewIdOf(r) != 0 || r.Tisk || r.PVR != 0 || !r.Jmeno.isEmpty() || !r.Imatr.isEmpty();
}

// A row without a crew: what belongs to the route stays, the rest is empty.
RouteCrewRecord emptiedRow(const RouteCrewRecord& old)
{
    // Starts from a default record, so passage times, findings and all crew fields are cleared;
    // only the fields copied below carry over.
    RouteCrewRecord r;
    r.CisEt = old.CisEt;
    r.PorSt = old.PorSt;
    r.heading = old.heading;
    r.JmLet = old.JmLet;
    r.ColorEt = old.ColorEt;
    r.Dekl = old.Dekl;
    r.Direct = old.Direct;
    r.Judge = old.Judge;
    r.JudDir = old.JudDir;
    return r;
}

void copyCrew(RouteCrewRecord& r, const CrewRecord& crew, int route, const Settings& s)
{
    // The per-route arrays are indexed from 0, so route 1 reads element 0. Every copied row gets
    // Tisk set and JmLet cut to 20 characters.
    const int i = route - 1;
    r.spare.Int1 = crewIdOf(crew);
    r.Skp = qint16(crew.SkupN[i]);
    r.Jmeno = crew.Jmeno;
    r.AK = crew.AK;
    r.Typ = crew.Typ;
    r.Imatr = crew.Imatr;
    r.PVR = crew.PVR;
    r.SmerVetru = crew.SmerVN[i];
    r.RychlVetru = crew.SilaVN[i];
    r.JmLet = s.GJmenoLet[i].left(20);
    r.CasDoLnd = s.GCasDoLND[i];
    r.Tisk = true;
    r.Dvoji = crew.Dvoji;
}

// Whose rows each starting number holds now: a crew identity, 0 for none.
// Rows written before crews had identities are the crew's of the same name
// and registration, else the crew's that holds the number.
std::map<int, qint32> ownersOfRows(const Competition& c, int route, const Table<RouteCrewRecord>& crews,
                                   const std::map<int, int>& rowOf)
{
    // Only identities of crews still in cdsJm can own rows, so a row with a deleted crew's
    // identity gets no owner.
    std::set<qint32> known;
    for (const CrewRecord& crew : c.jm.rows())
        known.insert(crewIdOf(crew));
    std::map<int, qint32> owners;
    std::set<qint32> placed;
    for (const auto& [number, row] : rowOf) {
        const qint32 id = crewIdOf(crews[row]);
        // Numbers are visited in ascending order, so when two rows carry one identity, the lower
        // number owns it.
        if (id > 0 && known.count(id) && placed.insert(id).second)
            owners[number] = id;
    }
    for (const auto& [number, row] : rowOf) {
        const RouteCrewRecord& r = crews[row];
        // Only rows with no identity and some name or registration are adopted; a row with an
        // unknown nonzero identity stays without an owner.
        if (owners.count(number) || crewIdOf(r) != 0 || (r.Jmeno.isEmpty() && r.Imatr.isEmpty()))
            continue;
        const CrewRecord* adopted = nullptr;
        // The last unplaced crew in table order with the same name and registration wins; failing
        // that, the last unplaced crew now holding this number.
        for (const CrewRecord& crew : c.jm.rows())
            if (crew.Jmeno == r.Jmeno && crew.Imatr == r.Imatr && !placed.count(crewIdOf(crew)))
                adopted = &crew;
        if (!adopted)
            for (const CrewRecord& crew : c.jm.rows())
                if (crew.PorStN[route - 1] == number && !placed.count(crewIdOf(crew)))
                    adopted = &crew;
        if (adopted && placed.insert(crewIdOf(*adopted)).second)
            owners[number] = crewIdOf(*adopted);
    }
    return owners;
}

QString nameOfRow(const RouteCrewRecord& r)
{
    return r.Jmeno.isEmpty() ? r.Imatr : r.Jmeno;
}

} // namespace

void ensureCrewIds(Competition& c)
{
    // The maximum is taken over the route tables too, so a new identity never repeats one still
    // stored in a route row. Example: crews 3, 3 and 0 with a route row at 7: the second 3 becomes
    // 8 and the 0 becomes 9.
    qint32 last = 0;
    for (const CrewRecord& crew : c.jm.rows())
        last = std::max(last, crewIdOf(crew));
    for (int route = 1; route <= kRouteCount; ++route)
        for (const RouteCrewRecord& row : c.routeCrews(route).rows())
            last = std::max(last, crewIdOf(row));
    std::set<qint32> seen;
    for (int row = 0; row < c.jm.rowCount(); ++row) {
        const qint32 id = crewIdOf(c.jm[row]);
        if (id <= 0 || !seen.insert(id).second)
            c.jm.setComputed(row, cdsJm::CrewId, ++last);
    }
}

RouteAlignment alignRouteRows(Competition& c, int route, UserDialogs& dialogs)
{
    RouteAlignment result;
    const int i = route - 1;
    auto& crews = c.routeCrews(route);
    auto& details = c.routeDetails(route);
    BulkEdit bulk(c, dialogs);
    ensureCrewIds(c);
    const std::map<int, int> rowOf = rowsByNumber(crews);

    std::map<int, int> crewAt; // starting number -> cdsJm row
    std::map<qint32, int> crewRowOf;
    for (int row = 0; row < c.jm.rowCount(); ++row) {
        crewRowOf[crewIdOf(c.jm[row])] = row;
        const int number = c.jm[row].PorStN[i];
        if (number >= 1 && number <= kRouteRows)
            crewAt[number] = row;
    }

    // Where the rows of each number go: the number their crew holds now.
    const std::map<int, qint32> owners = ownersOfRows(c, route, crews, rowOf);
    std::map<int, int> target;
    for (const auto& [number, id] : owners) {
        // at() always finds the owner, because ownersOfRows returns only identities of crews in
        // cdsJm. A crew whose number is now 0 gets no target, so its rows count as leaving.
        const int now = c.jm[crewRowOf.at(id)].PorStN[i];
        if (now >= 1 && now <= kRouteRows)
            target[number] = now;
    }
    // Numbers whose rows hold something that no crew takes along.
    std::set<int> leaving;
    for (const auto& [number, row] : rowOf)
        if (holdsCrew(crews[row]) && !target.count(number))
            leaving.insert(number);
    // Detail rows are checked as well, so a number whose crew row is empty but whose details
    // remain still counts.
    for (const RouteDetailRecord& r : details.rows())
        if (!target.count(r.PorSt))
            leaving.insert(r.PorSt);

    QStringList lost;
    for (int number : leaving) {
        const QStringList stored = storedResultsOf(c, route, number);
        if (!stored.isEmpty())
            lost << QStringLiteral("%1: %2").arg(crewRowLabel(c, route, number), stored.join(QStringLiteral(", ")));
    }
    // Refused when the user declines or the backup fails; none of the route's rows has been
    // rewritten at that point.
    if (!lost.isEmpty()
        && (!dialogs.question(QStringLiteral("These crews are no longer on the %1 route, so what was stored for them "
                                             "there goes:\n%2\nGo on?")
                                  .arg(routeWord(route), lost.join(QLatin1Char('\n'))))
            || !backupBeforeDropping(c, QStringLiteral("dropping the results of crews leaving the route"), dialogs,
                                     route))) {
        dialogs.warning(QStringLiteral("The crews of the %1 route were not brought in line; its rows are kept.")
                            .arg(routeWord(route)));
        result.refused = true;
        return result;
    }

    // The rows as they must be, then written where they differ.
    std::map<int, RouteCrewRecord> wanted;
    // Built from the rows before any write, so swaps work: crew A moving from 3 to 5 and crew B
    // from 5 to 3 give wanted[5] = old row 3 and wanted[3] = old row 5, whereas writing in place
    // would overwrite one of them first.
    for (const auto& [number, row] : rowOf)
        wanted[number] = emptiedRow(crews[row]);
    for (const auto& [from, to] : target) {
        RouteCrewRecord moved = crews[rowOf.at(from)];
        moved.PorSt = to;
        wanted[to] = moved;
    }
    // The crew data is copied after the moves, so a moved row keeps its passage times and findings
    // but takes the crew's current name, airspeed and wind.
    for (const auto& [number, crewRow] : crewAt)
        copyCrew(wanted[number], c.jm[crewRow], route, c.settings);

    for (const auto& owner : owners) {
        const int number = owner.first;
        const auto to = target.find(number);
        // An owner without a target is reported as moving to 0.
        const int now = to == target.end() ? 0 : to->second;
        if (now != number)
            result.moves.push_back({number, now, nameOfRow(crews[rowOf.at(number)])});
    }
    for (int number : leaving) {
        // Detail rows may name a number that has no crew row (0, above 99).
        const auto row = rowOf.find(number);
        if (row != rowOf.end() && !owners.count(number) && holdsCrew(crews[row->second]))
            result.moves.push_back({number, 0, nameOfRow(crews[row->second])});
    }

    // Rows already equal to their wanted state are not written.
    for (const auto& [number, row] : rowOf)
        if (!(crews[row] == wanted[number]))
            crews.assignComputed(row, wanted[number]);

    std::vector<int> dropped;
    for (int row = 0; row < details.rowCount(); ++row) {
        const auto to = target.find(details[row].PorSt);
        if (to == target.end())
            dropped.push_back(row);
        else
            details.setComputed(row, cdsED::PorSt, to->second);
    }
    // The deletions go from the highest index down, so the indexes still to be deleted stay valid.
    for (auto row = dropped.rbegin(); row != dropped.rend(); ++row)
        details.deleteRow(*row);

    moveLoggerFiles(c.dir + routeWord(route), result.moves, dialogs);
    bulk.commit();
    return result;
}

} // namespace rd
