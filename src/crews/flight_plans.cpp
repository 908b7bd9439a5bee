/*
 * Two readings of cdsJm for one route, whose number counts from 1. markZeroTimeRepresentatives
 * writes Vyb inside a committed bulk edit with after-post handling detached and returns the rows
 * it lists; realTimeCrews only reads.
 */
#include "crews/flight_plans.h"

#include "data/bulk_edit.h"

#include <algorithm>

namespace rd {

std::vector<int> markZeroTimeRepresentatives(Competition& c, int route, UserDialogs& dialogs)
{
    const int i = route - 1;
    const std::vector<int> order = c.jm.sortedRows(indexes::cdsJmFP(route));
    std::vector<int> shown;
    BulkEdit bulk(c, dialogs);
    {
        AfterPostDetached detached(c);
        for (std::size_t k = 0; k < order.size(); ++k) {
            const CrewRecord& crew = c.jm[order[k]];
            // Each row is compared with the one just before it in sort order, so the first row is
            // always marked. A crew without an airspeed is marked but not listed.
            const bool sameAsBefore =
                k > 0 && crew.SkupN[i] == c.jm[order[k - 1]].SkupN[i] && crew.PVR == c.jm[order[k - 1]].PVR;
            c.jm.setComputed(order[k], cdsJm::Vyb, !sameAsBefore);
            if (!sameAsBefore && crew.PVR > 0)
                shown.push_back(order[k]);
        }
    }
    bulk.commit();
    return shown;
}

std::vector<int> realTimeCrews(const Competition& c, int route)
{
    std::vector<int> rows;
    for (int row = 0; row < c.jm.rowCount(); ++row)
        if (c.jm[row].PVR > 0 && c.jm[row].PorStN[route - 1] >= 1)
            rows.push_back(row);
    // Stable, so crews with the same number keep row order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return c.jm[a].PorStN[route - 1] < c.jm[b].PorStN[route - 1]; });
    return rows;
}

} // namespace rd
