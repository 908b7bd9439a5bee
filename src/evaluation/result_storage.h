#pragma once

#include "common/progress.h"
#include "common/user_dialogs.h"
#include "data/competition.h"
#include "evaluation/evaluation_run.h"

namespace rd {

// The result lines into the crew and detail rows of the route, each line
// into the row of its crew's starting number: TrEr, CisUsTrEr, and per
// point CasA (the logger's clock plus GDifCas hours, within the day; never
// on the LND rows, whose time is the judges' hand-over time) and the
// evaluator's own counts of VyskaMin, VyskaMax, Kr, which become the
// effective counts unless a judge has overridden them (data/findings.h);
// overrides whose evaluator value changed are named in a warning. A line
// whose number holds no crew is named in a warning; a crew of two lines
// takes the later one, with a warning. A crew with a line but no detail
// rows, or a block whose point is not its row's (name; leg and kind from
// the fourth point on), stops it before anything is stored. Runs as one
// bulk edit (joining the caller's).
bool storeResults(Competition& competition, int route, const EvaluationOutput& output, Progress& progress,
                  UserDialogs& dialogs);

} // namespace rd
