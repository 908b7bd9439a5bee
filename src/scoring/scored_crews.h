#pragma once

#include "data/competition.h"

#include <map>
#include <optional>
#include <vector>

namespace rd {

// The crew rows of a route that are scored and shown to the judges: every
// row whose own PVR is above 0, in starting-number order. A crew's row
// carries its starting number, so a list with gaps (1, 2, 3, 5, 6) or with
// numbers above the number of crews loses nobody.
std::vector<int> flyingCrewRows(const Competition& competition, int route);

// The row of the crew with this starting number that takes part in the
// route; nullopt when there is none.
std::optional<int> flyingCrewRow(const Competition& competition, int route, int startingNumber);

// The detail rows of every crew of a route by its starting number, each in
// the order PorSt;CisUs;CisMi;Mi;KlicCis6; read once for a whole run.
using DetailBlocks = std::map<qint32, std::vector<int>>;
DetailBlocks detailBlocks(const Competition& competition, int route);
// The rows of one starting number; empty when it has none.
const std::vector<int>& blockOf(const DetailBlocks& blocks, qint32 startingNumber);

} // namespace rd
