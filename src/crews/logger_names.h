#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QString>

namespace rd {

// The crew name as the logger download software takes it: Czech, Slovak and
// German letters written without their marks ("Ř" R, "ü" ue).
QString transliterateCrewName(const QString& name);

// A line of "!Competitors.txt" as a file name that stays inside its
// directory: "/", "\", ".." and characters no file name may hold become "_".
QString safeFileName(const QString& line);

// FFASkyTraqExport: "!Competitors.txt" in the competition directory, one
// line "07_Name" per crew with an airspeed in starting order of the route,
// and when the directory has an "AFLOS_Names" folder, its regular files
// replaced by one "<line>.gac" per crew holding the whole list. A "/" becomes
// "_" silently; a crew whose file name had to change beyond that is named,
// once (not again while its file is there under that name); a folder that is
// a link is left alone.
// Also copies the route's starting numbers into PorSt.
bool FFASkyTraqExport(Competition& competition, int route, UserDialogs& dialogs);

} // namespace rd
