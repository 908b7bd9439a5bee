#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

namespace gpx2gac {

// A latitude or longitude in signed thousandths of a minute of arc, the unit
// of the fix records. Rounded half away from zero from the decimal text
// itself, so 0.000025 degrees (exactly 1.5 thousandths) gives 2.
std::optional<std::int64_t> thousandthsOfMinute(QStringView decimalDegrees);

} // namespace gpx2gac
