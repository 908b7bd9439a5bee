/*
 * Copies the wind records of one route into the competitor rows whose group on that route matches,
 * then clears that route's wind staleness and saves the competitor table. Routes are numbered from
 * 1, so route N reads index N-1 of every per-route array.
 */
#include "crews/wind_propagation.h"

#include "data/competition_store.h"

namespace rd {

void VitrDoJm(Competition& competition, int route, UserDialogs& dialogs)
{
    std::vector<int> windRows;
    for (int row = 0; row < competition.vitr.rowCount(); ++row)
        if (competition.vitr[row].CisEt == route)
            windRows.push_back(row);
    // Records are applied in windDefault order, so when two records share a group, the later one's
    // values are the ones that stay.
    windRows = competition.vitr.sortedRows(indexes::windDefault(), windRows);

    AfterPostDetached detached(competition);
    auto& crews = competition.jm;
    for (int w : windRows) {
        const WindRecord& wind = competition.vitr[w];
        for (int row = 0; row < crews.rowCount(); ++row) {
            if (crews[row].SkupN[route - 1] != wind.Skp)
                continue;
            crews.setComputed(row, cdsJm::SmerVN(route), wind.Smer);
            crews.setComputed(row, cdsJm::SilaVN(route), wind.RychlKT);
            crews.setComputed(row, cdsJm::CasNaVBTN(route), wind.CasNaVBT);
            crews.setComputed(row, cdsJm::CasDoLNDN(route), competition.settings.GCasDoLND[route - 1]);
            crews.setComputed(row, cdsJm::CasTaGN(route), wind.CasTaG);
        }
    }
    competition.clearStale(Stale::Wind, route);
    saveTable(competition, TableId::Jm, dialogs);
}

} // namespace rd
