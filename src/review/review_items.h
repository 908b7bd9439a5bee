#pragma once

#include "data/competition.h"
#include "review/review_item.h"

#include <optional>
#include <vector>

namespace rd {

// The review list of a route: the items of every crew evaluated on it (a
// starting number and an airspeed on the route), crew by crew in starting
// order, each with its mark. A mark is found by route, crew identity,
// point, kind and value, so a new reading that changes the value opens the
// item again.
std::vector<ReviewItem> reviewItems(const Competition& competition, int route);

// The item of the list with this id (case ignored); nullopt when none.
std::optional<ReviewItem> findReviewItem(const std::vector<ReviewItem>& items, const QString& id);

// Items of the route that no mark covers.
int unreviewedCount(const Competition& competition, int route);

} // namespace rd
