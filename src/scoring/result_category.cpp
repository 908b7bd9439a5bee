/*
 * Maps the chosen results category to the one that applies and tests crews against it.
 */
#include "scoring/result_category.h"

namespace rd {

ResultCategory effectiveCategory(const Settings& settings, ResultCategory chosen)
{
    return settings.GUkaz_2_Cat ? chosen : ResultCategory::Together;
}

bool inCategory(ResultCategory category, bool lowTimeCrew)
{
    switch (category) {
    case ResultCategory::Unlimited: return !lowTimeCrew;
    case ResultCategory::LowTimeCrew: return lowTimeCrew;
    case ResultCategory::Together: break;
    }
    // Together lets every crew in, low-time or not.
    return true;
}

std::optional<ResultCategory> categoryFromText(const QString& text)
{
    // The text is trimmed and lower-cased first, so " LTC " and "Together" both match; any other
    // text gives nullopt.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("unlimited"))
        return ResultCategory::Unlimited;
    if (t == QLatin1String("ltc"))
        return ResultCategory::LowTimeCrew;
    if (t == QLatin1String("together"))
        return ResultCategory::Together;
    return std::nullopt;
}

} // namespace rd
