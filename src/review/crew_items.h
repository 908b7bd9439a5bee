#pragma once

#include "data/competition.h"
#include "review/review_item.h"

#include <vector>

namespace rd {

// An evaluated crew of a route, as its items name it.
struct ReviewedCrew {
    int row = -1; // its row in the route's crew table
    qint32 crewId = 0;
    int startNumber = 0;
    QString name;
};

// The items the crew's scored rows show (`details`: its detail rows in the
// scoring's order): timed passages one second from a penalty boundary, by
// the scoring's own penalty rules and the crew's constants, and timed
// SPs and gates without a time (the scoring gives them the maximum) when
// the crew has a time on the route.
std::vector<ReviewItem> passageItems(const Competition& competition, int route, const ReviewedCrew& crew,
                                     const std::vector<int>& details);

// A local clock time of the lists (logger clock plus GDifCas hours) as
// seconds of the logger's day.
int loggerSecondsOfDay(const Competition& competition, double localDayFraction);

} // namespace rd
