/*
 * Edits the wind records of a route one group at a time and runs the steps that follow closing the
 * Wind window. setGroupWind and deleteGroupWind change the wind table inside a bulk edit and
 * commit it. Only then do they call closeWindWindow, which saves the table. When the route's wind
 * is stale, closeWindWindow also pushes the wind to the crews and route tables under a second bulk
 * edit.
 */
#include "crews/wind_table.h"

#include "crews/current_route.h"
#include "crews/route_tables.h"
#include "crews/starting_list.h"
#include "crews/wind_propagation.h"
#include "data/bulk_edit.h"
#include "data/competition_store.h"
#include "data/routes.h"

namespace rd {

namespace {

// Returns the first wind row of the route with this group, or -1; a second record of the same
// group after it is never found.
int groupRow(const Competition& c, int route, int group)
{
    for (int row : windRowsOf(c, route))
        if (c.vitr[row].Skp == group)
            return row;
    return -1;
}

} // namespace

void closeWindWindow(Competition& c, int route, UserDialogs& dialogs)
{
    saveTable(c, TableId::Vitr, dialogs);
    if (!c.isStale(Stale::Wind, route))
        return;
    BulkEdit bulk(c, dialogs);
    {
        AfterPostDetached detached(c);
        VitrDoJm(c, route, dialogs);
        DoplnDoEx(c, dialogs);
        c.markStale(Stale::Timetable, route);
    }
    bulk.commit();
}

int appendWindRow(Competition& c, int route)
{
    const int row = c.vitr.insertRow().row;
    if (row < 0)
        return -1;
    c.vitr.setComputed(row, cdsVitr::CisEt, route);
    // Route N takes its time after FP from GCasDoLND[N-1].
    c.vitr.setComputed(row, cdsVitr::CasDoLND, c.settings.GCasDoLND[route - 1]);
    return row;
}

bool setGroupWind(Competition& c, int route, int group, const WindChange& change, UserDialogs& dialogs)
{
    if (change.direction < 0 || change.direction > 360) {
        dialogs.error(QStringLiteral("The wind direction must be from 0 to 360 degrees; %1 was not stored.")
                          .arg(change.direction));
        return false;
    }
    if (change.speed < 0 || change.speed > 32767) {
        dialogs.error(QStringLiteral("The wind speed must be 0 knots or more; %1 was not stored.").arg(change.speed));
        return false;
    }
    // The checks run in order and stop at the first failure, before anything is written.
    if (group < 1 || group > 32767) {
        dialogs.error(QStringLiteral("The group must be 1 or more."));
        return false;
    }
    {
        // This scope ends the bulk edit and the current-route guard before closeWindWindow opens
        // its own bulk edit.
        BulkEdit bulk(c, dialogs);
        CurrentRoute current(c, route);
        int row = groupRow(c, route, group);
        if (row < 0) {
            row = appendWindRow(c, route);
            if (row < 0)
                return false;
            c.vitr.setComputed(row, cdsVitr::Skp, group);
        }
        // Values given by the user: the first refusal stops, and the bulk
        // edit gives the table back as it was.
        QString refusal = c.vitr.set(row, cdsVitr::Smer, change.direction);
        const auto store = [&](const auto& field, const auto& value) {
            if (refusal.isEmpty())
                refusal = c.vitr.set(row, field, value);
        };
        store(cdsVitr::RychlKT, change.speed);
        // Optional members are stored only when present, so an existing record keeps its other
        // times and its leader.
        if (change.timeToSp)
            store(cdsVitr::CasNaVBT, *change.timeToSp);
        if (change.firstTakeOff)
            store(cdsVitr::CasStSkp, *change.firstTakeOff);
        if (change.touchAndGo)
            store(cdsVitr::CasTaG, *change.touchAndGo);
        if (change.leader)
            store(cdsVitr::CisVed, *change.leader);
        if (!refusal.isEmpty()) {
            dialogs.error(refusal);
            return false;
        }
        // A failed commit returns false without running the closing steps.
        if (!bulk.commit())
            return false;
    }
    closeWindWindow(c, route, dialogs);
    return true;
}

bool deleteGroupWind(Competition& c, int route, int group, UserDialogs& dialogs)
{
    const int row = groupRow(c, route, group);
    if (row < 0) {
        dialogs.error(QStringLiteral("The %1 route has no wind record of group %2.").arg(routeWord(route)).arg(group));
        return false;
    }
    {
        BulkEdit bulk(c, dialogs);
        // The route is marked stale here, so that closeWindWindow goes on to propagate the
        // remaining wind after a delete.
        c.vitr.deleteRow(row);
        c.markStale(Stale::Wind, route);
        if (!bulk.commit())
            return false;
    }
    closeWindWindow(c, route, dialogs);
    return true;
}

} // namespace rd
