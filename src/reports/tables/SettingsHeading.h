#pragma once

#include "data/settings.h"
#include "reports/CommonHeading.h"

namespace rd::reports {

// Program title and maker's address printed in every footer.
inline const QString kProgramTitle = QStringLiteral("RallyDesk");
inline const QString kMakerWeb = QStringLiteral("rallydesk.example.org");

// The common heading of a report from the competition settings.
CommonHeading headingFromSettings(const Settings& settings, const QString& title, const QString& competitionDir);

} // namespace rd::reports
