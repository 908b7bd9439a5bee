#pragma once

#include "data/settings.h"
#include "scoring/result_category.h"

#include <QString>

namespace rd {

// The results printed from the results table.
enum class OverallKind { Individuals, AirBpTrophy, Landing, Teams };

// "Official results:  2nd route (RED) - Unlimited." and the like: the
// route's place in the flying order, the category ending by the category
// that counts.
QString routeResultsTitle(const Settings& settings, int route, bool official, ResultCategory category);

// "Official results individuals.", "Preliminary results: Landing - Low Time
// Crew.", "Official results: Team trophy." (team results are always
// official); `category` is the one that counts (effectiveCategory).
QString overallResultsTitle(OverallKind kind, bool official, ResultCategory category);

} // namespace rd
