#include "scoring/time_penalties.h"

#include "scoring_route.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

constexpr double kSecond = 1.0 / 86400.0;

PenaltyRules defaults()
{
    return penaltyRules(Settings{}, false);
}

} // namespace

TEST(TimeDifference, RoundsHalfSecondsAwayFromZeroAndGoesTheShortWayRoundTheClock)
{
    const struct {
        double first, second;
        qint64 seconds;
    } cases[] = {
        {at(10, 0) + 2.5 * kSecond, at(10, 0), 3},
        {at(10, 0) + 2.4 * kSecond, at(10, 0), 2},
        {at(10, 0), at(10, 0) + 2.5 * kSecond, -3},
        {at(10, 0), at(10, 0), 0},
        {at(0, 0, 10), at(23, 59, 50), 20}, // just after midnight, planned just before
        {at(23, 59, 50), at(0, 0, 10), -20},
        {1.0 + at(0, 0, 10), at(23, 59, 50), 20}, // actual time beyond the day
        {at(10, 0, 5), 1.0 + at(10, 0), 5},       // planned time beyond the day
        // Each time is read to the whole second before the subtraction.
        {at(10, 0) + 0.4 * kSecond, at(10, 0) - 0.4 * kSecond, 0},
        {at(10, 0) + 0.5 * kSecond, at(10, 0) - 0.4 * kSecond, 1},
        {at(10, 0, 1) - 1e-16, at(10, 0, 0) + 1e-16, 1},
    };
    for (const auto& k : cases)
        EXPECT_EQ(timeDifferenceSeconds(k.first, k.second), k.seconds) << k.first << " " << k.second;
}

TEST(TakeOffPenalty, PerSecondOutsideTheClosedSlotUpToTheMaximum)
{
    PenaltyRules r = defaults();
    r.takeOffSlotBefore = 10;
    r.takeOffSlotAfter = 60;
    r.takeOffPerSecond = 3;
    r.takeOffMaximum = 100;
    const double planned = at(10, 0);
    const struct {
        int offSeconds;
        qint64 penalty;
    } cases[] = {
        {-10, 0}, {-11, 3}, {60, 0}, {61, 3}, {0, 0}, {-43, 99}, {-44, 100}, {-500, 100}, {93, 99}, {94, 100},
    };
    for (const auto& k : cases)
        EXPECT_EQ(TrbTO(planned + k.offSeconds * kSecond, planned, r), k.penalty) << k.offSeconds;
    // The slot boundary holds across midnight as well.
    EXPECT_EQ(TrbTO(at(0, 0, 50), at(23, 59, 59), r), 0);
    EXPECT_EQ(TrbTO(at(0, 1, 1), at(23, 59, 59), r), 6);
}

TEST(GatePenalty, PerSecondBeyondTheToleranceUpToTheMaximum)
{
    PenaltyRules r = defaults(); // tolerance 2, 3 per second, maximum 100
    const double planned = at(11, 30);
    const struct {
        double off; // seconds
        qint64 penalty;
    } cases[] = {
        {2, 0}, {-2, 0}, {3, 3}, {10, 24}, {-10, 24}, {35, 99}, {36, 100}, {4.5, 9}, {4.4, 6}, {3600, 100},
    };
    for (const auto& k : cases)
        EXPECT_EQ(TrbTP(planned + k.off * kSecond, planned, r), k.penalty) << k.off;
    // A gate not passed costs the maximum, also when its planned time is just
    // after midnight, where the difference to no time would be small.
    EXPECT_EQ(TrbTP(0, planned, r), 100);
    EXPECT_EQ(TrbTP(0, at(0, 0, 20), r), 100);
    EXPECT_EQ(TrbSP(at(0, 0, 3), at(23, 59, 59), r), 6);
    r.gateMaximum = 40;
    EXPECT_EQ(TrbTP(0, planned, r), 40);
}

TEST(HandIn, LateOnlyWithATimeAfterTheDeadlineTheShortWayRoundTheClock)
{
    EXPECT_FALSE(handedInLate(0, at(10, 0)));
    EXPECT_FALSE(handedInLate(at(10, 0), at(10, 0)));
    EXPECT_FALSE(handedInLate(at(10, 0) + 0.3 * kSecond, at(10, 0))) << "read to the whole second";
    EXPECT_TRUE(handedInLate(at(10, 0) + 0.5 * kSecond, at(10, 0)));
    EXPECT_TRUE(handedInLate(at(10, 0, 1), at(10, 0)));
    EXPECT_FALSE(handedInLate(at(23, 59), at(0, 10))); // before a deadline after midnight
    EXPECT_TRUE(handedInLate(at(0, 11), at(23, 50)));  // after a deadline before midnight
}
