#include "scoring/point_penalties.h"

#include "scoring/landing_deadline.h"
#include "scoring/scored_crews.h"
#include "scoring/stored_penalty.h"
#include "scoring/time_penalties.h"
#include "scoring/validity_marks.h"

namespace rd {

namespace {

bool isGate(int place)
{
    return place == kTurnPoint || place == kFinishPoint || place == kInterFinish || place == kInterStart;
}

// The new penalties of one point, step by step as the rules give them; a
// later step overwrites an earlier one.
struct PointScore {
    qint64 timing;
    qint64 circling;
    qint64 belowMinimum;
    qint64 aboveMaximum;
};

PointScore scorePoint(const RouteDetailRecord& p, std::size_t position, const PenaltyRules& rules, double deadline)
{
    PointScore s{p.TrbTP, p.TrbKr, p.TrbVyskaMin, p.TrbVyskaMax};
    const double actual = withinTheDay(p.CasA);
    const int place = p.CisMi;
    // 1: the two take-off rows come first in every route.
    if (position < 2) {
        if (!p.Pl || (place == kTakeOff && withoutTime(actual)))
            s.timing = 0;
        else
            s.timing = p.MerenyCP ? TrbTO(p.CasA, p.CasV, rules) : 0;
    }
    // 3
    if (place == kStartPoint)
        s.timing = p.Pl && p.MerenyCP ? TrbSP(p.CasA, p.CasV, rules) : 0;
    // 4: an untimed gate passed at exactly the mark keeps what it had.
    if (isGate(place)) {
        if (p.MerenyCP)
            s.timing = TrbTP(p.CasA, p.CasV, rules);
        else if (withoutTime(actual))
            s.timing = rules.untimedGateMissed;
        else if (aboveOneSecond(actual))
            s.timing = 0;
    }
    // 5 and 6: the deadline is written by the caller.
    if (place == kLandingPoint && p.Pl)
        s.timing = handedInLate(p.CasA, deadline) ? rules.lateHandIn : 0;
    // 7
    if (place == kTakeOff && !(p.Pl && p.MerenyCP))
        s.timing = 0;
    // 8
    if ((place == kStartPoint || isGate(place) || place == kLandingPoint) && !p.Pl)
        s.timing = 0;
    // 9 and 10: altitude penalties stay on invalid points.
    if (place == kTakeOff || place == kStartPoint || place == kLandingPoint) {
        s.belowMinimum = 0;
        s.aboveMaximum = 0;
    }
    if (isGate(place)) {
        s.belowMinimum = p.VyskaMin * rules.belowMinimum;
        s.aboveMaximum = p.VyskaMax * rules.aboveMaximum;
    }
    // 11: one point's circling is never more than a whole flight's, which
    // keeps it within its field and every sum as it was.
    if (place > kTakeOff) {
        s.circling = p.Pl ? p.Kr * rules.circling : 0;
        if (s.circling > rules.circlingPerFlight)
            s.circling = std::max<qint64>(rules.circlingPerFlight, 0);
    }
    return s;
}

} // namespace

void TrbZaCasyVysKrE(Competition& competition, int route, UserDialogs& dialogs, Progress& progress)
{
    DosadPl(competition, route, dialogs);
    const auto& crews = competition.routeCrews(route);
    auto& details = competition.routeDetails(route);
    const DetailBlocks blocks = detailBlocks(competition, route);
    const std::vector<int> scored = flyingCrewRows(competition, route);
    progress.start(int(scored.size()));
    int done = 0;
    for (int crew : scored) {
        if (progress.crewStep(done + 1, int(scored.size()), crews[crew].Jmeno))
            break; // the caller rolls back
        const PenaltyRules rules =
            penaltyRules(competition.settings, scoresAsLowTimeCrew(competition.settings, crews[crew].Dvoji));
        const std::vector<int>& rows = blockOf(blocks, crews[crew].PorSt);
        double fpTime = 0; // GCasFPSkut, this crew's own
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const int row = rows[k];
            // 2
            if (details[row].CisMi == kFinishPoint)
                fpTime = details[row].CasA;
            double deadline = details[row].CasV;
            // 5
            if (details[row].CisMi == kLandingPoint) {
                deadline = handInDeadline(fpTime, details[row]);
                details.setComputed(row, cdsED::CasV, deadline);
            }
            const PointScore s = scorePoint(details[row], k, rules, deadline);
            storePenalty(details, row, cdsED::TrbTP, s.timing);
            storePenalty(details, row, cdsED::TrbKr, s.circling);
            storePenalty(details, row, cdsED::TrbVyskaMin, s.belowMinimum);
            storePenalty(details, row, cdsED::TrbVyskaMax, s.aboveMaximum);
        }
        progress.advance(++done);
    }
    progress.finish();
}

} // namespace rd
