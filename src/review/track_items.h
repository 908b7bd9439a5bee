#pragma once

#include "data/competition.h"
#include "evaluation/evaluation_events.h"
#include "evaluation/flown_track.h"
#include "review/crew_items.h"

#include <vector>

namespace rd {

// A course point the evaluator times a crew over, where a gap in the
// logger matters: SP, TP, FP, iFP, iSP.
struct ReviewGate {
    int point = 0; // position among the route's course rows, 1-based
    QString name;
    double latitude = 0, longitude = 0;
};
std::vector<ReviewGate> reviewGates(const Competition& competition, int route);

constexpr int kReviewGapSeconds = 10;
constexpr double kReviewGapReachNm = 0.5;

// Two consecutive fixes more than 10 s apart whose straight segment passes
// within 0.5 NM of a gate; the item names the nearest such gate.
std::vector<ReviewItem> loggerGapItems(const Competition& competition, int route, const ReviewedCrew& crew,
                                       const std::vector<TrackFix>& fixes, const std::vector<ReviewGate>& gates);

// Every counted outside-sector, below-minimum and above-maximum episode of
// the crew's evaluation log.
std::vector<ReviewItem> findingItems(const Competition& competition, int route, const ReviewedCrew& crew,
                                     const std::vector<EvaluationEvent>& events);

// Both of the above from the crew's logger file in the route folder and its
// evaluation log; a crew without them has none.
std::vector<ReviewItem> trackItems(const Competition& competition, int route, const ReviewedCrew& crew,
                                   const std::vector<ReviewGate>& gates);

} // namespace rd
