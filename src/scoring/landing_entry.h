#pragma once

#include "data/competition.h"

#include <QString>

#include <optional>

namespace rd {

inline const QString kWrongAssignment = QStringLiteral("Wrong assignment.");

// The faults a landing judge ticks, in their order 1..6, with the access key
// of the window's check box.
QString landingFaultCaption(int item);

// Landing No. 2 exists only in a competition with two landings (GDvePrist).
bool landingExists(const Settings& settings, int landing);

// The penalty of a touch-down area ("A".."H", "X", "Y"; 0 for "" or "0");
// nullopt for any other text. Upper and lower case alike.
std::optional<qint32> areaPenalty(const Settings& settings, const QString& letter);

// The points of fault `item` (1..6): the Low Time Crew value whenever the
// crew's own row says so, whether or not the category is switched on.
qint32 landingFaultPenalty(const Settings& settings, int item, bool lowTimeCrew);

// The area letter of one landing of a crew row, stored in upper case with
// its area's penalty as the constants stand now. A letter that is not
// allowed stores nothing and returns kWrongAssignment followed by the
// letters allowed; the penalty keeps its value.
QString enterAreaLetter(Competition& competition, int route, int crewRow, int landing, const QString& text);

// Ticks or clears fault `item` of one landing: the fault's penalty as the
// constants stand now, or 0. The message of a refused value, else empty.
QString enterLandingFault(Competition& competition, int route, int crewRow, int landing, int item, bool found);

} // namespace rd
