#pragma once

#include <QString>

namespace rd {

// A crew's true airspeed: 0 keeps a reserve crew on the list without
// flying; a flying crew's lies in this range, which covers every aircraft
// of the class. A value outside would give absurd timetables. The results
// keep one more use: 1 to kTeamOnlyTas marks a crew that counts for its
// team but is listed in no individual ranking.
constexpr int kLowestTas = 20;
constexpr int kHighestTas = 300;
constexpr int kTeamOnlyTas = 10;

// Why `tas` is no crew's airspeed, naming the range; empty when it is one.
QString tasRefusal(qint64 tas);

// Why `text` may not be stored in the text field `fieldName`: it holds a
// control character (NUL, ESC, any other C0 or C1 code), which no name or
// heading holds and which would reach the terminal, the reports and the
// 8-bit exchange files. Empty when it may.
QString controlCharacterRefusal(const QString& fieldName, const QString& text);

} // namespace rd
