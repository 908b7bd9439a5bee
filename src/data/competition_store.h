#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "data/settings_line.h"

#include <QString>

namespace rd {

// Removes the last path component, keeping the separator: "/apps/prog/" -> "/apps/".
QString NajdiDruheLomitko(const QString& path);

// "dir" with exactly one trailing "/".
QString withTrailingSlash(const QString& dir);

// The eleven table files of a directory that are missing, in load order.
QStringList missingTableFiles(const QString& dir);

// NactiDatasety: loads the eleven tables of `dir`, all or nothing. A missing
// file gets one message each and sets cdsChybi; a damaged file is reported by
// name. On failure the tables keep their previous rows.
bool loadTables(Competition& competition, const QString& dir, UserDialogs& dialogs);

// SaveCds: writes every stored table into competition.dir unless cdsChybi.
bool saveTables(Competition& competition, UserDialogs& dialogs);
bool saveTable(Competition& competition, TableId id, UserDialogs& dialogs);

// UlozGRDat into competition.dir.
bool saveSettings(Competition& competition, UserDialogs& dialogs);

// The template tables of a new competition: empty tables, each route crew
// table with start numbers 1..99.
void resetToTemplate(Competition& competition);

enum class OpenOutcome { Opened, NotFound, OlderVersion };

// "&Open" with its "OK": reads 7GR.dat when present, then the tables. On
// NotFound the competition keeps its previous directory and contents; on
// OlderVersion the caller shows the warning it was given and ends the program.
OpenOutcome openCompetition(Competition& competition, const QString& dir, UserDialogs& dialogs);

// Saves the open competition (tables, then settings) and closes its tables.
void saveAndCloseCompetition(Competition& competition, UserDialogs& dialogs);

// "&New": asks for the name, checks it, creates the directory with its
// subdirectories, saves the template tables and default settings into it
// and opens it. Returns false when nothing was created or it stopped on an error.
bool createCompetition(Competition& competition, const QString& parentDir, UserDialogs& dialogs);

inline const QStringList kRouteDirectories = {QStringLiteral("RED"), QStringLiteral("GREEN"), QStringLiteral("BLUE"),
                                              QStringLiteral("YELLOW")};

} // namespace rd
