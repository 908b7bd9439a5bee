/*
 * Ranks the landing results. ZrusWorstLnd removes each row's route landing values one by one,
 * largest first, and stores the sum left after each pass. rankLandings sorts the listed rows by
 * these figures and gives them shared places.
 */
#include "scoring/landing_results.h"

#include "scoring/individual_results.h"
#include "scoring/shared_places.h"

#include <algorithm>
#include <array>

namespace rd {

void ZrusWorstLnd(Competition& competition, const std::vector<int>& rows)
{
    auto& vys = competition.vys;
    for (int row : rows) {
        // Works on a copy, so the passes do not read values already stored back to the table.
        std::array<qint64, kRouteCount> values{};
        for (int route = 1; route <= kRouteCount; ++route)
            values[std::size_t(route - 1)] = vys[row].E[route - 1].LndPom;
        for (int pass = 1; pass <= kRouteCount; ++pass) {
            // max_element finds the first of equal largest values: the lowest route.
            *std::max_element(values.begin(), values.end()) = 0;
            qint64 left = 0;
            for (qint64 v : values)
                left += v;
            // The sum is capped at 32767 because the pass fields are qint16.
            vys.setComputed(row, cdsVys::SLndPruchodN(pass), std::min<qint64>(left, 32767));
        }
        // The route values are stored as the passes left them.
        for (int route = 1; route <= kRouteCount; ++route)
            vys.setComputed(row, cdsVys::ELndPom(route), values[std::size_t(route - 1)]);
    }
}

std::vector<int> rankLandings(Competition& competition, ResultCategory category)
{
    auto& vys = competition.vys;
    std::vector<int> rows = listedResultRows(competition, category);
    ZrusWorstLnd(competition, rows);
    // The rows are sorted only after ZrusWorstLnd, so the index sees the fresh pass sums.
    rows = vys.sortedRows(indexes::cdsVysIndexLndWorst(), rows);
    const auto passSum = [&](int row) {
        qint64 sum = 0;
        for (qint16 v : vys[row].SLndPruchodN)
            sum += v;
        return sum;
    };
    const std::vector<int> places = sharedPlaces(int(rows.size()), [&](int i) {
        const int a = rows[std::size_t(i - 1)];
        const int b = rows[std::size_t(i)];
        // The PVR test is one-sided: a row ties with the one before it only if its own PVR is not
        // lower.
        return vys[a].SLnd == vys[b].SLnd && passSum(a) == passSum(b) && vys[b].PVR >= vys[a].PVR;
    });
    for (std::size_t i = 0; i < rows.size(); ++i)
        vys.setComputed(rows[i], cdsVys::Umist, places[i]);
    return rows;
}

} // namespace rd
