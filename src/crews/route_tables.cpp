/*
 * Puts the competition's crews into the per-route crew tables and copies the headings and
 * officials into the route, course and crew tables. DoplnDoExN checks one route's numbering and
 * then hands the row work to alignRouteRows; DoplnDoEx writes the headings and officials.
 * transferCrewsToAllRoutes runs DoplnDoExN for every route, then DoplnDoEx, and leaves the
 * route-crews stale mark set when a route refused.
 */
#include "crews/route_tables.h"

#include "crews/logger_names.h"
#include "crews/route_alignment.h"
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

// Why the crews cannot go into the route table by their numbers; empty when they can.
QString numberingRefusal(const Competition& c, int route, bool* anyNumbered)
{
    // Every crew with a number counts toward duplicates and the limit of 99, with or without an
    // airspeed; only a crew with an airspeed sets anyNumbered.
    std::map<int, QStringList> holders;
    QStringList beyond;
    *anyNumbered = false;
    for (const CrewRecord& crew : c.jm.rows()) {
        const int number = crew.PorStN[route - 1];
        if (crew.PVR > 0 && number >= 1)
            *anyNumbered = true;
        if (number >= 1)
            holders[number] << crewName(crew);
        if (number > kRouteRows)
            beyond << QStringLiteral("%1 (%2)").arg(crewName(crew)).arg(number);
    }
    QStringList reasons;
    // Example: crews A and B both on 4 give "Starting number 4 is held by A, B."
    for (const auto& [number, names] : holders)
        if (names.size() > 1)
            reasons << QStringLiteral("Starting number %1 is held by %2.")
                           .arg(number)
                           .arg(names.join(QStringLiteral(", ")));
    if (!beyond.isEmpty())
        reasons << QStringLiteral("Starting numbers above 99: %1.").arg(beyond.join(QStringLiteral(", ")));
    if (reasons.isEmpty())
        return {};
    return QStringLiteral("The crews cannot be put into the %1 route's table by their starting numbers.\n%2\n"
                          "Compute or correct the starting list of the route.")
        .arg(routeWord(route), reasons.join(QLatin1Char('\n')));
}

} // namespace

CrewTransfer DoplnDoExN(Competition& c, int route, UserDialogs& dialogs)
{
    bool anyNumbered = false;
    const QString refusal = numberingRefusal(c, route, &anyNumbered);
    bool anyFlying = false;
    for (const CrewRecord& crew : c.jm.rows())
        anyFlying = anyFlying || crew.PVR > 0;
    // This is checked before the refusal, so while no flying crew has a number, nothing is shown
    // or changed; with no flying crew at all, the alignment still runs.
    if (anyFlying && !anyNumbered)
        return CrewTransfer::NoStartingList;
    if (!refusal.isEmpty()) {
        dialogs.error(refusal);
        return CrewTransfer::Refused;
    }

    const RouteAlignment aligned = alignRouteRows(c, route, dialogs);
    if (aligned.refused)
        return CrewTransfer::Refused;
    // The loggers' crew lists name the crews by their numbers.
    if (!aligned.moves.empty())
        FFASkyTraqExport(c, route, dialogs);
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
            // Each route's officials are cut to 20 characters and written into every one of its
            // rows.
            crews.setComputed(row, cdsE::Direct, s.GDirector.left(20));
            crews.setComputed(row, cdsE::Judge, s.GJudge.left(20));
            crews.setComputed(row, cdsE::JudDir, s.GJury.left(20));
        }
    }
    std::vector<int> courseRows;
    for (int row = 0; row < c.trat.rowCount(); ++row)
        if (isRoute(c.trat[row].CisEt))
            courseRows.push_back(row);
    // Course headings are written only when the course holds more than one route row, and crew
    // headings only when more than one crew exists.
    if (courseRows.size() > 1) {
        for (int row : courseRows) {
            c.trat.setComputed(row, cdsTrat::Nazev, s.GNazev.left(60));
            c.trat.setComputed(row, cdsTrat::Nazev1, s.GNazev1.left(60));
            c.trat.setComputed(row, cdsTrat::Nazev2, s.GNazev2.left(60));
            c.trat.setComputed(row, cdsTrat::Nazev3, s.GNazev3.left(60));
        }
    }
    if (c.jm.rowCount() > 1) {
        AfterPostDetached detached(c);
        for (int row = 0; row < c.jm.rowCount(); ++row) {
            c.jm.setComputed(row, cdsJm::Nazev, s.GNazev.left(60));
            c.jm.setComputed(row, cdsJm::Nazev1, s.GNazev1.left(60));
            c.jm.setComputed(row, cdsJm::Nazev2, s.GNazev2.left(60));
            c.jm.setComputed(row, cdsJm::Nazev3, s.GNazev3.left(60));
            c.jm.setComputed(row, cdsJm::Direct, s.GDirector.left(40));
            c.jm.setComputed(row, cdsJm::Judge, s.GJudge.left(40));
            c.jm.setComputed(row, cdsJm::JudDir, s.GJury.left(20));
        }
    }
    // Cleared here in every case, which is why transferCrewsToAllRoutes marks it again afterwards
    // when a route refused.
    c.clearStale(Stale::RouteCrews);
    bulk.commit();
}

bool transferCrewsToAllRoutes(Competition& c, UserDialogs& dialogs)
{
    BulkEdit bulk(c, dialogs);
    bool refused = false;
    // The call comes before the || below, so every route is aligned even after an earlier one
    // refused.
    for (int route = 1; route <= kRouteCount; ++route)
        refused = DoplnDoExN(c, route, dialogs) == CrewTransfer::Refused || refused;
    DoplnDoEx(c, dialogs);
    // A route that refused still has to receive its crews once they are put right.
    if (refused)
        c.markStale(Stale::RouteCrews);
    else
        c.clearStale(Stale::RouteCrews);
    // commit runs even when a route refused; the result is false then.
    return bulk.commit() && !refused;
}

} // namespace rd
