#include "review/crew_items.h"

#include "common/day_time.h"
#include "scoring/penalty_rules.h"
#include "scoring/time_penalties.h"

#include <optional>

namespace rd {

namespace {

bool isGate(int place)
{
    return place == kTurnPoint || place == kFinishPoint || place == kInterFinish || place == kInterStart;
}

// The rule a timed row is scored by, as the scoring applies it: the
// take-off slot for the two T/O rows that begin every route, the gate rule
// for the SP and the gates. nullopt for a row without a time check.
struct TimingRule {
    qint64 (*penalty)(double actual, double planned, const PenaltyRules& rules);
    qint64 maximum;
};

std::optional<TimingRule> timingRule(const RouteDetailRecord& p, std::size_t position, const PenaltyRules& rules)
{
    if (!p.Pl || !p.MerenyCP)
        return std::nullopt;
    if (position < 2)
        return TimingRule{&TrbTO, rules.takeOffMaximum};
    if (p.CisMi == kStartPoint || isGate(p.CisMi))
        return TimingRule{&TrbTP, rules.gateMaximum};
    return std::nullopt;
}

// 0 no penalty, 1 between, 2 at the maximum.
int band(qint64 penalty, qint64 maximum)
{
    if (penalty <= 0)
        return 0;
    return maximum > 0 && penalty >= maximum ? 2 : 1;
}

// A point the scoring penalises at the maximum when it has no time: a
// valid, timed SP or gate. A T/O row without a time scores nothing.
bool missingTimeCosts(const RouteDetailRecord& p)
{
    return p.Pl && p.MerenyCP && (p.CisMi == kStartPoint || isGate(p.CisMi));
}

QString signedSeconds(qint64 seconds)
{
    return seconds > 0 ? QStringLiteral("+%1 s").arg(seconds) : QStringLiteral("%1 s").arg(seconds);
}

ReviewItem itemOf(int route, const ReviewedCrew& crew, const RouteDetailRecord& p, ReviewKind kind)
{
    ReviewItem item;
    item.route = route;
    item.crewId = crew.crewId;
    item.startNumber = crew.startNumber;
    item.crewName = crew.name;
    item.point = p.KlicCis6;
    item.pointName = p.Mi.trimmed();
    item.kind = kind;
    return item;
}

} // namespace

int loggerSecondsOfDay(const Competition& competition, double localDayFraction)
{
    const long long seconds = roundedSeconds(localDayFraction) - 3600LL * competition.settings.GDifCas;
    return int(((seconds % 86400) + 86400) % 86400);
}

std::vector<ReviewItem> passageItems(const Competition& competition, int route, const ReviewedCrew& crew,
                                     const std::vector<int>& details)
{
    const auto& rows = competition.routeDetails(route);
    const auto& crewRow = competition.routeCrews(route)[crew.row];
    const PenaltyRules rules =
        penaltyRules(competition.settings, scoresAsLowTimeCrew(competition.settings, crewRow.Dvoji));
    bool flown = false;
    for (int row : details)
        flown = flown || (rows[row].CisMi != kLandingPoint && !withoutTime(withinTheDay(rows[row].CasA)));

    // The marks the scoring copies from the course before it scores.
    const std::vector<int> course = competition.courseRowsOf(route);
    std::vector<ReviewItem> items;
    for (std::size_t k = 0; k < details.size(); ++k) {
        RouteDetailRecord p = rows[details[k]];
        if (k < course.size()) {
            p.MerenyCP = competition.trat[course[k]].MerenyCP;
            p.Pl = competition.trat[course[k]].Pl;
        }
        const bool timed = !withoutTime(withinTheDay(p.CasA));
        if (!timed) {
            if (flown && missingTimeCosts(p)) {
                ReviewItem item = itemOf(route, crew, p, ReviewKind::GateNotFound);
                item.value = QStringLiteral("no time");
                if (!isEmptyTime(p.CasV))
                    item.secondsOfDay = loggerSecondsOfDay(competition, p.CasV);
                items.push_back(item);
            }
            continue;
        }
        const auto rule = timingRule(p, k, rules);
        if (!rule)
            continue;
        // A boundary lies within one second when a second either way moves
        // the penalty into another band; in the linear zone every second
        // changes the penalty, which is the rule working, not a doubt.
        const int here = band(rule->penalty(p.CasA, p.CasV, rules), rule->maximum);
        const int earlier = band(rule->penalty(p.CasA - kOneSecond, p.CasV, rules), rule->maximum);
        const int later = band(rule->penalty(p.CasA + kOneSecond, p.CasV, rules), rule->maximum);
        if (here == earlier && here == later)
            continue;
        ReviewItem item = itemOf(route, crew, p, ReviewKind::Passage);
        item.value = QStringLiteral("%1 (%2)").arg(formatHms(p.CasA), signedSeconds(timeDifferenceSeconds(p.CasA, p.CasV)));
        item.secondsOfDay = loggerSecondsOfDay(competition, p.CasA);
        items.push_back(item);
    }
    return items;
}

} // namespace rd
