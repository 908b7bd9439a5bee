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
    if (!c.settings.GZmVitr[route - 1])
        return;
    BulkEdit bulk(c, dialogs);
    {
        AfterPostDetached detached(c);
        VitrDoJm(c, route, dialogs);
        DoplnDoEx(c, dialogs);
        c.settings.GZmCasy[route - 1] = true;
    }
    bulk.commit();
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
    if (group < 1 || group > 32767) {
        dialogs.error(QStringLiteral("The group must be 1 or more."));
        return false;
    }
    {
        BulkEdit bulk(c, dialogs);
        CurrentRoute current(c, route);
        int row = groupRow(c, route, group);
        if (row < 0) {
            row = c.vitr.insertRow().row;
            if (row < 0)
                return false;
            c.vitr.set(row, cdsVitr::CisEt, route);
            c.vitr.set(row, cdsVitr::Skp, group);
            c.vitr.set(row, cdsVitr::CasDoLND, c.settings.GCasDoLND[route - 1]);
        }
        c.vitr.set(row, cdsVitr::Smer, change.direction);
        c.vitr.set(row, cdsVitr::RychlKT, change.speed);
        if (change.timeToSp)
            c.vitr.set(row, cdsVitr::CasNaVBT, *change.timeToSp);
        if (change.firstTakeOff)
            c.vitr.set(row, cdsVitr::CasStSkp, *change.firstTakeOff);
        if (change.touchAndGo)
            c.vitr.set(row, cdsVitr::CasTaG, *change.touchAndGo);
        if (change.leader)
            c.vitr.set(row, cdsVitr::CisVed, *change.leader);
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
        c.vitr.deleteRow(row);
        c.settings.GZmVitr[route - 1] = true;
        if (!bulk.commit())
            return false;
    }
    closeWindWindow(c, route, dialogs);
    return true;
}

} // namespace rd
