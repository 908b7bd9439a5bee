/*
 * Turns clock times held as day fractions into take-off and gate penalties, and into a late
 * hand-in test. Each function first brings the actual time into one day and handles an empty time
 * on its own, before it compares whole seconds through the day_time helpers.
 */
#include "scoring/time_penalties.h"

#include "common/day_time.h"

#include <cmath>
#include <cstdlib>

namespace rd {

double withinTheDay(double dayFraction)
{
    const double wrapped = std::fmod(dayFraction, 1.0);
    return wrapped < 0 ? wrapped + 1.0 : wrapped;
}

qint64 timeDifferenceSeconds(double first, double second)
{
    return clockSecondsBetween(first, second);
}

qint64 TrbTO(double actual, double planned, const PenaltyRules& r)
{
    const qint64 maximum = r.takeOffMaximum;
    if (withoutTime(withinTheDay(actual)))
        return maximum;
    const qint64 b = timeDifferenceSeconds(actual, planned);
    const qint64 before = r.takeOffSlotBefore;
    const qint64 perSecond = r.takeOffPerSecond;
    // This check caps an early take-off at the maximum. For example, with 60 s before the slot, 3
    // points a second and a maximum of 200, a take-off 130 s early gives (-130 + 60) * 3 = -210,
    // which is below -200, so the maximum applies.
    if ((b + before) * perSecond < -maximum)
        return maximum;
    if (b < -before)
        return (-b - before) * perSecond;
    if (b <= r.takeOffSlotAfter)
        return 0;
    const qint64 late = (b - r.takeOffSlotAfter) * perSecond;
    return late < maximum ? late : maximum;
}

qint64 TrbTP(double actual, double planned, const PenaltyRules& r)
{
    const qint64 maximum = r.gateMaximum;
    if (withoutTime(withinTheDay(actual)))
        return maximum;
    const qint64 seconds = std::llabs(timeDifferenceSeconds(actual, planned));
    // With a tolerance of 2 s and 3 points a second, a time 5 s off gives 9 points. Any difference
    // within the tolerance makes q zero or negative and costs nothing.
    const qint64 q = r.gatePerSecond * (seconds - r.gateTolerance);
    if (q <= 0)
        return 0;
    return q <= maximum ? q : maximum;
}

bool handedInLate(double handIn, double deadline)
{
    if (withoutTime(withinTheDay(handIn)))
        return false;
    return clockSecondsBetween(handIn, deadline) > 0;
}

} // namespace rd
