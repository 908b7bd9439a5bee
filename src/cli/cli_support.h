#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QString>

namespace rd::cli {

// Opens the competition in `dir` as "OK" of "&Open" would, with a message
// when the directory does not exist.
bool openCompetitionDir(Competition& competition, const QString& dir, UserDialogs& dialogs);

// One line of output on standard output, UTF-8.
void printLine(const QString& line);

} // namespace rd::cli
