#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

class QWidget;

namespace rd {

// "History": the history log's lines of one crew of a route, newest last.
void showCrewHistory(const Competition& competition, int route, int porSt, UserDialogs& dialogs, QWidget* parent);

} // namespace rd
