#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QString>

#include <utility>
#include <vector>

namespace rd {

// Settings of 7GR.dat given by name, as the command line gives them. Each
// passes the limits and the mask of its box in the constants windows (or its
// editor's rule: route numbers 1..4 without repeats, flags 0 or 1, times
// h:mm:ss, texts without control characters) and has the effects that
// leaving that box has: a gate or line width that changed redraws the course
// KML, a new variation or heading is copied into the route tables. All the
// pairs are checked before any is stored; a refusal names the setting and
// stores nothing. The settings are then saved.
bool applySettings(Competition& competition, const std::vector<std::pair<QString, QString>>& settings,
                   UserDialogs& dialogs);

} // namespace rd
