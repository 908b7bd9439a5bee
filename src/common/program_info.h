#pragma once

#include <QString>

namespace rd {

// The program's name (GPrg) and its maker's web address (GWww), printed in
// report footers and shown in the About box.
inline const QString kProgramName = QStringLiteral("RallyDesk");
inline const QString kMakerWeb = QStringLiteral("rallydesk.example.org");

} // namespace rd
