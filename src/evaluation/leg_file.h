#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QStringList>

namespace rd {

// ZapisVypTratZGps: the evaluator's leg lines into the course rows of a
// route. The first line (the SP's) is dropped; the following ones go, in
// order, to the rows from the fourth on, up to the row before the last two.
// The other rows get no length and track. A line that is not exactly 11
// characters stops the read-back; the rows after it keep their values.
// Returns false when it stopped on a bad line.
bool storeLegLines(Competition& competition, int route, const QStringList& legLines, UserDialogs& dialogs);

} // namespace rd
