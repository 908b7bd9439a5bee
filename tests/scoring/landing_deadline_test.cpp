#include "scoring/landing_deadline.h"

#include "common/day_time.h"
#include "scoring/time_penalties.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

// One crew row with its FP and LND detail rows.
void addCrew(Competition& c, int porSt, int pvr, double fp, double toLanding, double plannedHandIn)
{
    auto& crews = c.routeCrews(2);
    const int row = crews.insertRow().row;
    crews.setComputed(row, cdsE::PorSt, porSt);
    crews.setComputed(row, cdsE::PVR, pvr);
    auto& details = c.routeDetails(2);
    for (int place : {int(kFinishPoint), int(kLandingPoint)}) {
        const int d = details.insertRow().row;
        details.setComputed(d, cdsED::PorSt, porSt);
        details.setComputed(d, cdsED::CisMi, place);
        details.setComputed(d, cdsED::CisUs, place == kFinishPoint ? 5 : 6);
        details.setComputed(d, cdsED::CasA, place == kFinishPoint ? fp : 0.0);
        details.setComputed(d, cdsED::CasDoLnd, toLanding);
        details.setComputed(d, cdsED::CasLndV, plannedHandIn);
        details.setComputed(d, cdsED::CasV, 0.123);
    }
}

double deadlineOf(const Competition& c, int porSt)
{
    for (int row : c.detailRowsOf(2, porSt))
        if (c.routeDetails(2)[row].CisMi == kLandingPoint)
            return c.routeDetails(2)[row].CasV;
    return -1;
}

} // namespace

TEST(LandingDeadline, FpTimePlusTimeToLandingOrThePlannedHandIn)
{
    Competition c;
    const double twentyMinutes = 20 * kOneMinute;
    addCrew(c, 1, 100, timeFromHms(10, 0, 0), twentyMinutes, timeFromHms(11, 0, 0));
    addCrew(c, 2, 90, 0, twentyMinutes, timeFromHms(11, 5, 0));  // no FP time
    addCrew(c, 3, 0, timeFromHms(10, 0, 0), twentyMinutes, 0);   // takes no part
    addCrew(c, 5, 80, timeFromHms(23, 50, 0), twentyMinutes, 0); // past midnight
    OprCasVLndE(c, 2);
    EXPECT_EQ(roundedSeconds(deadlineOf(c, 1)), roundedSeconds(timeFromHms(10, 20, 0)));
    EXPECT_EQ(roundedSeconds(deadlineOf(c, 2)), roundedSeconds(timeFromHms(11, 5, 0)));
    EXPECT_DOUBLE_EQ(deadlineOf(c, 3), 0.123);
    EXPECT_EQ(roundedSeconds(deadlineOf(c, 5)), roundedSeconds(timeFromHms(0, 10, 0)));
}

// The judges type the hand-over time to the second; the deadline is the FP
// time plus the allowance. Read to the whole second, a sheet handed in
// exactly at the deadline is in time, one second later late, at every FP
// time of the day (a sum compared raw was a rounding step off for about one
// FP second in four).
TEST(LandingDeadline, HandInExactlyAtTheDeadlineIsInTimeAtEveryFpSecond)
{
    RouteDetailRecord landing;
    landing.CisMi = kLandingPoint;
    landing.CasDoLnd = 20 * kOneMinute;
    const int allowance = 20 * 60;
    int wrong = 0;
    // FP 0:00:00 is no FP time, and a hand-over at 0:00:00 no time at all.
    for (int second = 1; second < 86400; ++second) {
        const double fp = timeFromHms(second / 3600, second / 60 % 60, second % 60);
        const double deadline = handInDeadline(fp, landing);
        const int due = (second + allowance) % 86400;
        const double typed = timeFromHms(due / 3600, due / 60 % 60, due % 60);
        const int late = (due + 1) % 86400;
        const int early = (due + 86399) % 86400;
        const bool right = !handedInLate(typed, deadline)
                           && (late == 0 || handedInLate(timeFromHms(late / 3600, late / 60 % 60, late % 60), deadline))
                           && !handedInLate(timeFromHms(early / 3600, early / 60 % 60, early % 60), deadline);
        if (!right && ++wrong <= 5)
            ADD_FAILURE() << "FP " << formatHms(fp).toStdString() << ", deadline " << formatHms(deadline).toStdString();
    }
    EXPECT_EQ(wrong, 0);
}
