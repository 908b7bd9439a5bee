#pragma once

#include "common/program_info.h"
#include "data/settings.h"
#include "reports/common_heading.h"

namespace rd::reports {

// The common heading of a report from the competition settings.
CommonHeading headingFromSettings(const Settings& settings, const QString& title, const QString& competitionDir);

} // namespace rd::reports
