// The longest course the benchmarks fly: 2 T/O, SP, 31 TPs, FP, 2 LND,
// 37 points in all.
#pragma once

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

} // namespace rd::bench
