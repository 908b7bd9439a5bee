#pragma once

#include <functional>
#include <vector>

namespace rd {

// Places of `count` rows in ranking order: each row its row number, except
// that a row tying with the row before it (tiesWithPrevious(i), i >= 1)
// takes that row's place, so a run of tying rows shares the place of its
// first row and the next row keeps its own number: 1, 2, 2, 4.
std::vector<int> sharedPlaces(int count, const std::function<bool(int row)>& tiesWithPrevious);

} // namespace rd
