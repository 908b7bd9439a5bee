/*
 * Serves the starting-list windows: a route's wind records, what opening and closing a window
 * write, command-line group corrections, and the per-route time constants the pickers edit.
 * Opening puts group 1's wind and the headings into flying crews. Closing propagates a stale wind,
 * aligns the route's crew rows and then writes the logger lists.
 */
#include "crews/starting_list.h"

#include "common/day_time.h"
#include "crews/current_route.h"
#include "crews/logger_names.h"
#include "crews/route_tables.h"
#include "crews/wind_propagation.h"
#include "crews/wind_table.h"
#include "data/bulk_edit.h"
#include "data/competition_store.h"
#include "data/routes.h"
#include "data/settings_line.h"

#include <QRegularExpression>

#include <cmath>

namespace rd {

std::vector<int> windRowsOf(const Competition& c, int route)
{
    std::vector<int> rows;
    for (int row = 0; row < c.vitr.rowCount(); ++row)
        if (c.vitr[row].CisEt == route)
            rows.push_back(row);
    // Sorted by the default wind index, so the front row is the one ensureGroupOneWind makes group
    // 1.
    return c.vitr.sortedRows(indexes::windDefault(), rows);
}

void ensureGroupOneWind(Competition& c, int route)
{
    CurrentRoute current(c, route);
    const std::vector<int> rows = windRowsOf(c, route);
    // With no wind record, one is appended; if appendWindRow refuses (row < 0), nothing is
    // written.
    int row = rows.empty() ? -1 : rows.front();
    if (row < 0) {
        row = appendWindRow(c, route);
        if (row < 0)
            return;
    }
    // Written only when a field differs, so a record that is already right is not touched.
    if (c.vitr[row].Skp != 1 || c.vitr[row].CisVed != 1) {
        c.vitr.setComputed(row, cdsVitr::Skp, 1);
        c.vitr.setComputed(row, cdsVitr::CisVed, 1);
    }
}

void openStartingList(Competition& c, int route, UserDialogs& dialogs)
{
    BulkEdit bulk(c, dialogs);
    ensureGroupOneWind(c, route);
    const Settings& s = c.settings;
    AfterPostDetached detached(c);
    for (int row = 0; row < c.jm.rowCount(); ++row) {
        // Crews without an airspeed keep their headings and colour word.
        if (c.jm[row].PVR <= 0)
            continue;
        c.jm.setComputed(row, cdsJm::Nazev, s.GNazev.left(60));
        c.jm.setComputed(row, cdsJm::Nazev1, s.GNazev1.left(60));
        c.jm.setComputed(row, cdsJm::Nazev2, s.GNazev2.left(60));
        c.jm.setComputed(row, cdsJm::Nazev3, s.GNazev3.left(60));
        c.jm.setComputed(row, cdsJm::ClrEt, routeWord(route));
    }
    bulk.commit();
}

std::optional<GroupCorrection> parseGroupCorrection(const QString& text)
{
    // The greedy first group splits at the last "|": "Novak|OK-ABC= 2" gives name Novak,
    // registration OK-ABC and group 2. Only unsigned digits may follow the "=".
    static const QRegularExpression form(QStringLiteral("^(.*)\\|(.*)=\\s*([0-9]+)\\s*$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return GroupCorrection{match.captured(1).trimmed(), match.captured(2).trimmed(), match.captured(3).toInt()};
}

bool applyGroupCorrections(Competition& c, const std::vector<int>& rows, int groups,
                           const std::vector<GroupCorrection>& corrections, UserDialogs& dialogs)
{
    for (const GroupCorrection& correction : corrections) {
        int found = -1;
        // Only the given rows are searched; when several match, the last one wins.
        for (int row : rows)
            if (c.porSt[row].Jmeno == correction.name && c.porSt[row].Imatr == correction.registration)
                found = row;
        if (found < 0) {
            dialogs.error(QStringLiteral("%1 (%2) is not among the crews that share an aircraft; its group cannot be "
                                         "changed.")
                              .arg(correction.name, correction.registration));
            return false;
        }
        if (correction.group < 1 || correction.group > groups) {
            dialogs.error(QStringLiteral("The group of %1 (%2) must be from 1 to %3.")
                              .arg(correction.name, correction.registration)
                              .arg(groups));
            // Corrections applied before the failing one stay written.
            return false;
        }
        c.porSt.setComputed(found, cdsPorSt::Skup, correction.group);
    }
    return true;
}

void closeStartingList(Competition& c, int route, UserDialogs& dialogs)
{
    BulkEdit bulk(c, dialogs);
    {
        AfterPostDetached detached(c);
        // The wind is propagated only when it is marked stale, and the timetable is then marked
        // stale too.
        if (c.isStale(Stale::Wind, route)) {
            VitrDoJm(c, route, dialogs);
            c.markStale(Stale::Timetable, route);
        }
        // Its result is not checked: the competitor files are written after the commit whatever it
        // returned.
        DoplnDoExN(c, route, dialogs);
    }
    bulk.commit();
    FFASkyTraqExport(c, route, dialogs);
}

double routeConstant(const Competition& c, int route, RouteConstant constant)
{
    const Settings& s = c.settings;
    const int i = route - 1;
    switch (constant) {
    case RouteConstant::Interval: return s.GIntSt[i];
    case RouteConstant::TechnicalTime: return s.GCasNavic[i];
    case RouteConstant::TimeAfterFp: return s.GCasDoLND[i];
    case RouteConstant::Handover: return s.GCasNaPrip[i];
    case RouteConstant::HandoverLowTime: return s.GCasNaPripB[i];
    }
    return 0;
}

double setRouteConstant(Competition& c, int route, RouteConstant constant, double value, UserDialogs& dialogs)
{
    // The pickers show whole minutes (the technical time hours and minutes).
    long long minutes = std::llround(value * 86400.0) / 60;
    // value is a fraction of a day: 0.0125 is 1080 s, kept as 18 minutes and stored as 18/1440,
    // and integer division drops leftover seconds. An interval of 75 minutes keeps 15, while a
    // technical time of 90 minutes stays 1 h 30 and is only cut below a day.
    if (constant != RouteConstant::TechnicalTime)
        minutes %= 60;
    minutes %= 24 * 60;
    const double stored = double(minutes) / 1440.0;
    const QString name =
        [&] {
            switch (constant) {
            case RouteConstant::Interval: return QStringLiteral("GIntSt%1");
            case RouteConstant::TechnicalTime: return QStringLiteral("GCasNavic%1");
            case RouteConstant::Handover: return QStringLiteral("GCasNaPrip%1");
            case RouteConstant::HandoverLowTime: return QStringLiteral("GCasNaPrip%1B");
            case RouteConstant::TimeAfterFp: break;
            }
            // The key carries the route number, so the low-time handover of route 2 is
            // "GCasNaPrip2B".
            return QStringLiteral("GCasDoLND%1");
        }()
            .arg(route);
    // The time after FP goes to the crews at once.
    if (setSettingComputed(c.settings, name, formatHms(stored)) == SettingEffect::PropagateWind)
        VitrDoJm(c, route, dialogs);
    // The settings are saved in every case; the returned value is what was stored, so the picker
    // can show the truncated time.
    saveSettings(c, dialogs);
    return stored;
}

} // namespace rd
