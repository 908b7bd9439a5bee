#include "crews/route_tables.h"

#include "crews/stored_results.h"
#include "data/bulk_edit.h"
#include "data/route_headings.h"
#include "data/routes.h"

#include <map>

namespace rd {

namespace {

constexpr int kRouteRows = 99;

QString crewName(const CrewRecord& crew)
{
    return crew.Jmeno.isEmpty() ? QStringLiteral("(no name, %1)").arg(crew.Imatr) : crew.Jmeno;
}

// The row of every starting number 1..99, adding the rows a short table lacks.
std::map<int, int> rowsByNumber(Table<RouteCrewRecord>& crews)
{
    std::map<int, int> rows;
    for (int row = 0; row < crews.rowCount(); ++row)
        if (crews[row].PorSt >= 1 && crews[row].PorSt <= kRouteRows && !rows.count(crews[row].PorSt))
            rows[crews[row].PorSt] = row;
    for (int number = 1; number <= kRouteRows; ++number) {
        if (rows.count(number))
            continue;
        const int row = crews.insertRow().row;
        if (row < 0)
            continue;
        crews.set(row, cdsE::PorSt, number);
        rows[number] = row; // appended: the earlier rows keep their places
    }
    return rows;
}

// Why the crews cannot go into the route table by their numbers; empty when they can.
QString numberingRefusal(const Competition& c, int route, bool* anyNumbered)
{
    std::map<int, QStringList> holders;
    QStringList without, beyond;
    *anyNumbered = false;
    for (const CrewRecord& crew : c.jm.rows()) {
        const int number = crew.PorStN[route - 1];
        if (crew.PVR > 0 && number >= 1)
            *anyNumbered = true;
        if (number >= 1)
            holders[number] << crewName(crew);
        if (crew.PVR > 0 && number < 1)
            without << crewName(crew);
        if (number > kRouteRows)
            beyond << QStringLiteral("%1 (%2)").arg(crewName(crew)).arg(number);
    }
    QStringList reasons;
    for (const auto& [number, names] : holders)
        if (names.size() > 1)
            reasons << QStringLiteral("Starting number %1 is held by %2.")
                           .arg(number)
                           .arg(names.join(QStringLiteral(", ")));
    if (!without.isEmpty())
        reasons << QStringLiteral("No starting number: %1.").arg(without.join(QStringLiteral(", ")));
    if (!beyond.isEmpty())
        reasons << QStringLiteral("Starting numbers above 99: %1.").arg(beyond.join(QStringLiteral(", ")));
    if (reasons.isEmpty())
        return {};
    return QStringLiteral("The crews cannot be put into the %1 route's table by their starting numbers.\n%2\n"
                          "Compute or correct the starting list of the route.")
        .arg(routeWord(route), reasons.join(QLatin1Char('\n')));
}

template <class T, class V>
void put(Table<RouteCrewRecord>& crews, int row, const Field<RouteCrewRecord, T>& field, const V& value)
{
    crews.set(row, field, value);
}

} // namespace

CrewTransfer DoplnDoExN(Competition& c, int route, UserDialogs& dialogs)
{
    bool anyNumbered = false;
    const QString refusal = numberingRefusal(c, route, &anyNumbered);
    bool anyFlying = false;
    for (const CrewRecord& crew : c.jm.rows())
        anyFlying = anyFlying || crew.PVR > 0;
    if (anyFlying && !anyNumbered)
        return CrewTransfer::NoStartingList;
    if (!refusal.isEmpty()) {
        dialogs.error(refusal);
        return CrewTransfer::Refused;
    }

    BulkEdit bulk(c, dialogs);
    auto& crews = c.routeCrews(route);
    const std::map<int, int> rowOf = rowsByNumber(crews);
    std::map<int, int> crewOf; // starting number -> cdsJm row
    for (int row = 0; row < c.jm.rowCount(); ++row)
        if (c.jm[row].PorStN[route - 1] >= 1)
            crewOf[c.jm[row].PorStN[route - 1]] = row;

    // A row keeps its passage times and penalties when its crew changes: ask first.
    QStringList taken;
    for (const auto& [number, jmRow] : crewOf) {
        const RouteCrewRecord& old = crews[rowOf.at(number)];
        const CrewRecord& crew = c.jm[jmRow];
        if (old.Jmeno.isEmpty() || (old.Jmeno == crew.Jmeno && old.Imatr == crew.Imatr))
            continue;
        const QStringList stored = storedResultsOf(c, route, number);
        if (!stored.isEmpty())
            taken << QStringLiteral("%1 (%2, now %3): %4")
                         .arg(number)
                         .arg(old.Jmeno, crew.Jmeno, stored.join(QStringLiteral(", ")));
    }
    if (!taken.isEmpty()
        && !dialogs.question(
            QStringLiteral("These rows of the %1 route hold results of another crew than the one now starting with "
                           "their number:\n%2\nThe results would count for the new crews. Go on?")
                .arg(routeWord(route), taken.join(QLatin1Char('\n'))))) {
        dialogs.warning(QStringLiteral("The crews of the %1 route were not transferred; its results are kept.")
                            .arg(routeWord(route)));
        return CrewTransfer::Refused;
    }

    const Settings& s = c.settings;
    for (const auto& [number, row] : rowOf) {
        put(crews, row, cdsE::Tisk, false);
        put(crews, row, cdsE::PVR, 0);
        put(crews, row, cdsE::Dvoji, false);
        const auto crew = crewOf.find(number);
        if (crew == crewOf.end()) {
            put(crews, row, cdsE::Skp, 0);
            put(crews, row, cdsE::Jmeno, QString());
            put(crews, row, cdsE::AK, QString());
            put(crews, row, cdsE::Typ, QString());
            put(crews, row, cdsE::Imatr, QString());
            continue;
        }
        const CrewRecord& j = c.jm[crew->second];
        const int i = route - 1;
        put(crews, row, cdsE::Skp, qint64(j.SkupN[i]));
        put(crews, row, cdsE::Jmeno, j.Jmeno);
        put(crews, row, cdsE::AK, j.AK);
        put(crews, row, cdsE::Typ, j.Typ);
        put(crews, row, cdsE::Imatr, j.Imatr);
        put(crews, row, cdsE::PVR, j.PVR);
        put(crews, row, cdsE::SmerVetru, j.SmerVN[i]);
        put(crews, row, cdsE::RychlVetru, j.SilaVN[i]);
        put(crews, row, cdsE::JmLet, s.GJmenoLet[i].left(20));
        put(crews, row, cdsE::CasDoLnd, s.GCasDoLND[i]);
        put(crews, row, cdsE::Tisk, true);
        put(crews, row, cdsE::Dvoji, j.Dvoji);
    }
    bulk.commit();
    return CrewTransfer::Done;
}

void DoplnDoEx(Competition& c, UserDialogs& dialogs)
{
    BulkEdit bulk(c, dialogs);
    const Settings& s = c.settings;
    copyHeadingsToRouteCrews(c);
    for (int route = 1; route <= kRouteCount; ++route) {
        auto& crews = c.routeCrews(route);
        for (int row = 0; row < crews.rowCount(); ++row) {
            crews.set(row, cdsE::Direct, s.GDirector.left(20));
            crews.set(row, cdsE::Judge, s.GJudge.left(20));
            crews.set(row, cdsE::JudDir, s.GJury.left(20));
        }
    }
    std::vector<int> courseRows;
    for (int row = 0; row < c.trat.rowCount(); ++row)
        if (isRoute(c.trat[row].CisEt))
            courseRows.push_back(row);
    if (courseRows.size() > 1) {
        for (int row : courseRows) {
            c.trat.set(row, cdsTrat::Nazev, s.GNazev.left(60));
            c.trat.set(row, cdsTrat::Nazev1, s.GNazev1.left(60));
            c.trat.set(row, cdsTrat::Nazev2, s.GNazev2.left(60));
            c.trat.set(row, cdsTrat::Nazev3, s.GNazev3.left(60));
        }
    }
    if (c.jm.rowCount() > 1) {
        AfterPostDetached detached(c);
        for (int row = 0; row < c.jm.rowCount(); ++row) {
            c.jm.set(row, cdsJm::Nazev, s.GNazev.left(60));
            c.jm.set(row, cdsJm::Nazev1, s.GNazev1.left(60));
            c.jm.set(row, cdsJm::Nazev2, s.GNazev2.left(60));
            c.jm.set(row, cdsJm::Nazev3, s.GNazev3.left(60));
            c.jm.set(row, cdsJm::Direct, s.GDirector.left(40));
            c.jm.set(row, cdsJm::Judge, s.GJudge.left(40));
            c.jm.set(row, cdsJm::JudDir, s.GJury.left(20));
        }
    }
    c.settings.GZmJmDoEx = false;
    bulk.commit();
}

void transferCrewsToAllRoutes(Competition& c, UserDialogs& dialogs)
{
    BulkEdit bulk(c, dialogs);
    bool refused = false;
    for (int route = 1; route <= kRouteCount; ++route)
        refused = DoplnDoExN(c, route, dialogs) == CrewTransfer::Refused || refused;
    DoplnDoEx(c, dialogs);
    // A route that refused still has to receive its crews once they are put right.
    c.settings.GZmJmDoEx = refused;
    bulk.commit();
}

} // namespace rd
