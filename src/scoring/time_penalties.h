#pragma once

#include "scoring/penalty_rules.h"

namespace rd {

// Times of the scoring are fractions of a day; every comparison brings
// them to whole seconds first (roundedSeconds of common/day_time.h).
// A time below this is empty: the point was not passed, nothing was entered.
constexpr double kTimeMark = 1.157407e-5;

inline bool withoutTime(double dayFraction)
{
    return dayFraction < kTimeMark;
}
inline bool aboveOneSecond(double dayFraction)
{
    return dayFraction > kTimeMark;
}

// A clock time brought into [0, 1) day: adding the logger's time difference
// or the time to landing can leave the day. An exact 0 stays "no time".
double withinTheDay(double dayFraction);

// Whole seconds from `second` to `first` (negative when `first` is earlier):
// each time brought to whole seconds first, then the nearer way round the
// clock, so 23:59:50 to 00:00:10 is 20 s.
qint64 timeDifferenceSeconds(double first, double second);

// TrbTO: the take-off penalty of an actual against a planned time: the
// per-second penalty outside the slot [planned - before, planned + after],
// never more than the maximum. A missing take-off time costs the maximum
// (the scoring gives a T/O row without a time 0 before it asks).
qint64 TrbTO(double actual, double planned, const PenaltyRules& rules);

// TrbTP (TrbSP is the same rule): the per-second penalty beyond the gate
// tolerance, never more than the maximum; a gate without a time costs the maximum.
qint64 TrbTP(double actual, double planned, const PenaltyRules& rules);
inline qint64 TrbSP(double actual, double planned, const PenaltyRules& rules)
{
    return TrbTP(actual, planned, rules);
}

// The answer sheet was handed in after the deadline, both read to the whole
// second: exactly at the deadline is in time, one second later is late. A
// sheet without a hand-in time is never late.
bool handedInLate(double handIn, double deadline);

} // namespace rd
