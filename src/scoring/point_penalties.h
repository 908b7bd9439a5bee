#pragma once

#include "common/progress.h"
#include "common/user_dialogs.h"
#include "data/competition.h"

namespace rd {

// TrbZaCasyVysKrE: after DosadPl, the timing or gate penalty (TrbTP), the
// circling penalty (TrbKr) and the altitude penalties (TrbVyskaMin,
// TrbVyskaMax) of every point of every crew of the route that takes part,
// each crew with its own constants; the hand-in deadlines are rewritten as
// OprCasVLndE does. Nothing is saved here but DosadPl's detail table.
void TrbZaCasyVysKrE(Competition& competition, int route, UserDialogs& dialogs, Progress& progress);

} // namespace rd
