/*
 * Sums each participating crew's penalties for one route into computed fields of its crew row,
 * then decides whether the route counts as flown. sumPoints adds up the timing, circling and
 * altitude penalties of the crew's detail block. It also counts en-route points whose timing
 * penalty differs from the third point's. VypTrbZaE caps those sums with the crew's penalty rules
 * and adds the crew-level observation, other and landing penalties. It clamps every result to 32
 * bits before storing it. A flight-sign counter shared by all crews decides, after the loop,
 * whether the totals are zeroed.
 */
#include "scoring/crew_sums.h"

#include "data/competition_store.h"
#include "scoring/penalty_rules.h"
#include "scoring/scored_crews.h"

#include <algorithm>

namespace rd {

namespace {

// Totals are 64-bit so that adding many 32-bit point penalties cannot wrap before int32Of clamps
// the stored result.
struct PointSums {
    qint64 timing = 0, circling = 0, belowMinimum = 0, aboveMaximum = 0;
    int flightSigns = 0; // points whose timing penalty differs from the third point's
};

PointSums sumPoints(const Table<RouteDetailRecord>& details, const std::vector<int>& rows)
{
    PointSums s;
    const int count = int(rows.size());
    // With fewer than three rows the reference is 0, but then no row can reach number 4 anyway.
    // With 8 rows, numbers 4, 5 and 6 are checked, because count-2 is 6.
    const qint32 third = count >= 3 ? details[rows[2]].TrbTP : 0;
    for (int i = 0; i < count; ++i) {
        const RouteDetailRecord& p = details[rows[std::size_t(i)]];
        s.timing += p.TrbTP;
        s.circling += p.TrbKr;
        s.belowMinimum += p.TrbVyskaMin;
        s.aboveMaximum += p.TrbVyskaMax;
        // Rows 4 .. count-2, counted from 1: the en-route points.
        const int number = i + 1;
        // Only rows with Pl set are compared, and timing equal to the third point's is not counted
        // as a sign.
        if (number >= 4 && number <= count - 2 && p.Pl && p.TrbTP != third)
            ++s.flightSigns;
    }
    return s;
}

qint64 landingSum(const RouteCrewRecord& crew, int landing, qint64 maximum)
{
    // landing is 1-based, so landing 2 reads index 1. For example, an area penalty of 50 plus
    // faults of 100 and 200, with a maximum of 200, gives 200.
    qint64 sum = crew.TrbLndMetry[landing - 1];
    for (int item = 0; item < kLandingItems; ++item)
        sum += crew.TrbLnd[landing - 1][item];
    return sum > maximum ? maximum : sum;
}

qint32 int32Of(qint64 value)
{
    // Out-of-range totals saturate at the int32 limits instead of wrapping when narrowed.
    return qint32(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

} // namespace

bool VypTrbZaE(Competition& competition, int route, SumsFor caller, UserDialogs& dialogs, Progress& progress)
{
    auto& crews = competition.routeCrews(route);
    const auto& details = competition.routeDetails(route);
    const DetailBlocks blocks = detailBlocks(competition, route);
    const std::vector<int> scored = flyingCrewRows(competition, route);
    // GBylaEtapaLetena: signs that the route was flown.
    int flightSigns = caller == SumsFor::DebriefingForms ? 1 : 0;
    progress.start(int(scored.size()));
    int done = 0;
    for (int row : scored) {
        const RouteCrewRecord& crew = crews[row];
        // crewStep gets the 1-based crew number. A true result stops here before the table is
        // saved, while rows already computed keep their new values in memory.
        if (progress.crewStep(done + 1, int(scored.size()), crew.Jmeno)) {
            progress.finish();
            return false; // the caller rolls back
        }
        // The rules are chosen per crew, because the low-time-crew state taken from Dvoji can
        // change the caps.
        const PenaltyRules rules =
            penaltyRules(competition.settings, scoresAsLowTimeCrew(competition.settings, crew.Dvoji));
        const PointSums points = sumPoints(details, blockOf(blocks, crew.PorSt));
        flightSigns += points.flightSigns;

        const qint64 timing = points.timing;
        // Caps apply to the whole flight's sums, not to single points. Timing has no cap.
        const qint64 circling = std::min(points.circling, rules.circlingPerFlight);
        const qint64 belowMinimum = std::min(points.belowMinimum, rules.belowMinimumPerFlight);
        const qint64 aboveMaximum = std::min(points.aboveMaximum, rules.aboveMaximumPerFlight);
        const qint64 altitude = belowMinimum + aboveMaximum;
        const qint64 observation = qint64(crew.TrbFotoCP) + crew.TrbFotoTrat + crew.TrbZn;
        const qint64 other = qint64(crew.TrbObalka) + crew.TrbNeInstr + crew.TrbNeMonitor + crew.TrbSafety;
        const qint64 landing1 = landingSum(crew, 1, rules.landingMaximum);
        const qint64 landing2 = landingSum(crew, 2, rules.landingMaximum);
        // Each landing is capped on its own before the two are added, so the total can reach twice
        // landingMaximum.
        const qint64 landing = landing1 + landing2;
        // Altitude penalties are a sign of flight as well: a route where every
        // crew was on time and one only flew too low was flown.
        for (qint64 part : {circling, altitude, observation, other, landing})
            if (part > 0)
                ++flightSigns;

        crews.setComputed(row, cdsE::STrbTP, int32Of(timing));
        crews.setComputed(row, cdsE::STrbKrouzeni, int32Of(circling));
        crews.setComputed(row, cdsE::STrbVyskaMin, int32Of(belowMinimum));
        crews.setComputed(row, cdsE::STrbVyskaMax, int32Of(aboveMaximum));
        crews.setComputed(row, cdsE::STrbVysky, int32Of(altitude));
        crews.setComputed(row, cdsE::STrbObj, int32Of(observation));
        crews.setComputed(row, cdsE::STrbOst, int32Of(other));
        crews.setComputed(row, cdsE::STrbLnd(1), int32Of(landing1));
        crews.setComputed(row, cdsE::STrbLnd(2), int32Of(landing2));
        crews.setComputed(row, cdsE::STrbLndCelk, int32Of(landing));
        // The grand total is built from the capped parts, not from the raw point sums.
        crews.setComputed(row, cdsE::TrbCelk, int32Of(timing + circling + altitude + observation + other + landing));
        progress.advance(++done);
    }
    // Zeroing waits until every crew is summed, because a sign found in a later crew also keeps
    // the earlier crews' sums.
    if (flightSigns == 0) {
        // Not flown: nothing counts, but the altitude halves and the landing sums stay.
        for (int row : scored)
            for (const auto* field : {&cdsE::STrbTP, &cdsE::STrbKrouzeni, &cdsE::STrbVysky, &cdsE::STrbObj,
                                      &cdsE::STrbOst, &cdsE::STrbLndCelk, &cdsE::TrbCelk})
                crews.setComputed(row, *field, 0);
    }
    progress.finish();
    saveTable(competition, routeCrewTableId(route), dialogs);
    // With SumsFor::DebriefingForms this is true.
    return flightSigns > 0;
}

} // namespace rd
