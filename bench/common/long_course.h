// The longest course the benchmarks fly: 2 T/O, SP, 31 TPs, FP, 2 LND,
// 37 points in all, and a crew's evaluated passage of it.
#pragma once

#include "common/day_time.h"
#include "data/competition.h"
#include "data/routes.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace rd::bench {

constexpr int kTurnPoints = 31;

struct Point {
    int place;
    int leg;
    QString name;
};

inline std::vector<Point> longCoursePoints()
{
    std::vector<Point> points{{kTakeOff, 0, QStringLiteral("T/O")},
                              {kTakeOff, 0, QStringLiteral("T/O")},
                              {kStartPoint, 0, QStringLiteral("SP")}};
    // The course allows legs up to 30: the last TPs share the last leg.
    for (int k = 1; k <= kTurnPoints; ++k)
        points.push_back({kTurnPoint, std::min(k, 28), QStringLiteral("TP %1").arg(k, 2, 10, QLatin1Char('0'))});
    points.push_back({kFinishPoint, 29, QStringLiteral("FP")});
    points.push_back({kLandingPoint, 30, QStringLiteral("LND")});
    points.push_back({kLandingPoint, 30, QStringLiteral("LND")});
    return points;
}

// The course as the route's rows, some points unmeasured or without a canvas.
inline void importLongCourse(Competition& c, int route, const std::vector<Point>& points)
{
    ImportingCourse importing(c);
    for (const Point& p : points) {
        const int row = c.trat.insertRow().row;
        c.trat.setComputed(row, cdsTrat::CisEt, route);
        c.trat.setComputed(row, cdsTrat::CisUs, p.leg);
        c.trat.setComputed(row, cdsTrat::CisMi, p.place);
        c.trat.setComputed(row, cdsTrat::Misto, p.name);
        c.trat.setComputed(row, cdsTrat::MerenyCP, p.place != kTurnPoint || p.leg % 5 != 0);
        c.trat.setComputed(row, cdsTrat::Pl, p.place != kTurnPoint || p.leg % 7 != 0);
    }
}

// Crew `n`'s point rows after the evaluation, starting at `start`; `salt`
// varies which points are missed or off between routes.
inline void flyLongCourse(Table<RouteDetailRecord>& details, int route, int n, double start,
                          const std::vector<Point>& points, int salt)
{
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Point& p = points[k];
        const int d = details.insertRow().row;
        const double planned = start + (p.place == kLandingPoint ? 200 : double(k) * 4) * kOneMinute;
        details.setComputed(d, cdsED::CisEt, route);
        details.setComputed(d, cdsED::PorSt, n);
        details.setComputed(d, cdsED::CisUs, p.leg);
        details.setComputed(d, cdsED::CisMi, p.place);
        details.setComputed(d, cdsED::Mi, p.name);
        details.setComputed(d, cdsED::KlicCis6, int(k) + 1);
        details.setComputed(d, cdsED::CasV, planned);
        details.setComputed(d, cdsED::CasDoLnd, 30 * kOneMinute);
        details.setComputed(d, cdsED::CasLndV, start + 200 * kOneMinute);
        // Off by a few seconds, some points missed, the answer sheet handed in.
        const int off = int((n * 7 + k * 13 + salt * 5) % 41) - 20;
        const bool missed = (n + k + salt) % 17 == 0;
        if (p.place == kLandingPoint)
            details.setComputed(d, cdsED::CasA, k + 1 == points.size() ? start + 150 * kOneMinute : 0.0);
        else if (k != 1 && !missed)
            details.setComputed(d, cdsED::CasA, planned + off * kOneSecond);
        details.setComputed(d, cdsED::Kr, (n + k + salt) % 23 == 0 ? 1 : 0);
        details.setComputed(d, cdsED::VyskaMin, (n + k) % 29 == 0 ? 1 : 0);
    }
}

} // namespace rd::bench
