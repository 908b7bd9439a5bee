#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QStringList>

namespace rd {

// ZapisVypTratZGps: the evaluator's leg lines into the course rows of a
// route. The first line (the SP's) is dropped; the following ones go, in
// order, to the rows from the fourth on, up to the row before the last two.
// The other rows get no length and track. A file whose line count is not
// one per point from the SP on is refused before anything is stored; a line
// whose leg does not fit its row's coordinates (a file of another course),
// or that is not an 11-character leg line, stops the read-back and the rows
// from it on keep their values. Returns false after such a message.
bool storeLegLines(Competition& competition, int route, const QStringList& legLines, UserDialogs& dialogs);

} // namespace rd
