#pragma once

#include "common/progress.h"
#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QString>

namespace rd {

// The offline base map of the competition folder (BaseMap.mbtiles beside
// the tables). Nothing here uses a network.

// Checks `file` as a map, then copies it into the folder through a
// temporary file renamed into place: a refused, failed or cancelled import
// leaves the previous base map as it was. False after a message.
bool importBaseMap(const Competition& competition, const QString& file, Progress& progress, UserDialogs& dialogs);
// False after an error message (read-only competition, cannot be removed).
bool removeBaseMap(const Competition& competition, UserDialogs& dialogs);
// What the folder's base map is, for the user: its description, "No base
// map" when there is none; empty after an error message when it is broken.
QString describeBaseMap(const Competition& competition, UserDialogs& dialogs);

// Why a file of `bytes` does not fit in `dir` (how much is needed and how
// much is free); empty when it fits.
QString freeSpaceProblem(const QString& dir, qint64 bytes);

} // namespace rd
