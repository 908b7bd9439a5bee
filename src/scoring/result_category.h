#pragma once

#include "data/settings.h"

#include <QString>

#include <optional>

namespace rd {

// The category choice of the results (GUnl, GAdv, GAll): "Unlimited",
// "Low Time Crew" or "Together".
enum class ResultCategory { Unlimited, LowTimeCrew, Together };

// The choice that counts: any choice is "Together" unless the competition
// has the Low Time Crew category (GUkaz_2_Cat).
ResultCategory effectiveCategory(const Settings& settings, ResultCategory chosen);

// Whether a crew belongs to the listed category.
bool inCategory(ResultCategory category, bool lowTimeCrew);

// "unlimited", "ltc", "together" as the command line gives them.
std::optional<ResultCategory> categoryFromText(const QString& text);

// Route, individual and landing results list a crew only above this airspeed.
constexpr int kListedAbovePvr = 10;

} // namespace rd
