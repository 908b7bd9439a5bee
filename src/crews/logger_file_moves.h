#pragma once

#include "common/user_dialogs.h"
#include "crews/route_alignment.h"

#include <QString>

#include <vector>

namespace rd {

// The folder, inside a route folder, that keeps the logger files of crews
// that left the route: the evaluator reads no file there.
inline const QString kLeftTheRouteFolder = QStringLiteral("Left the route");

// The logger files of a route folder follow their crews' numbers, so that
// reading the folder again gives every file to its own crew: every file
// whose name begins with a renumbered crew's old number (logger files, their
// ".log" and KML files) takes the new number; the files of a crew that left
// the route go into kLeftTheRouteFolder. Before files of the new number that
// no crew takes along are set aside the user is asked; what could not be
// renamed is named in a warning.
void moveLoggerFiles(const QString& routeDir, const std::vector<NumberMove>& moves, UserDialogs& dialogs);

} // namespace rd
