/*
 * Numbers ranked rows with shared places; a count of 0 or less gives an empty list.
 */
#include "scoring/shared_places.h"

namespace rd {

std::vector<int> sharedPlaces(int count, const std::function<bool(int row)>& tiesWithPrevious)
{
    std::vector<int> places(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        places[std::size_t(i)] = (i > 0 && tiesWithPrevious(i)) ? places[std::size_t(i - 1)] : i + 1;
    return places;
}

} // namespace rd
