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

// The table files of a directory that are missing, in load order (a
// table that may be absent is never missing).
QStringList missingTableFiles(const QString& dir);

// readTableFile, but a table that may be absent reads as empty when its
// file is not there.
bool readOptionalTableFile(const QString& path, TableBase& table, QString* error);

// NactiDatasety: loads the stored tables of `dir`, all or nothing, as a
// reader (see openCompetition). A missing file gets one message each and
// sets cdsChybi; a damaged file is reported by name. On failure the tables
// keep their previous rows.
bool loadTables(Competition& competition, const QString& dir, UserDialogs& dialogs);

// Every save writes its tables and 7GR.dat as one (all old or all new on
// disk, whenever the program is killed), so the change flags on disk always
// match the tables. Nothing is saved while cdsChybi is set, and nothing
// while a bulk edit runs: its commit saves. Nothing is saved either when
// the competition was opened read-only. A save first checks that nobody
// else saved the competition since it was loaded, and refuses (naming what
// changed) rather than overwrite.

// SaveCds and UlozGRDat: all stored tables and the settings (closing the
// program, switching competitions).
bool saveCompetition(Competition& competition, UserDialogs& dialogs);
// The tables that changed since they were loaded or saved, and the settings.
bool saveChanges(Competition& competition, UserDialogs& dialogs);
// One table and the settings.
bool saveTable(Competition& competition, TableId id, UserDialogs& dialogs);
// The save before a row is inserted: the reason in *error instead of a message.
bool saveTableQuietly(Competition& competition, TableId id, QString* error);
// UlozGRDat alone; writes nothing (and reports success) when the directory
// does not exist.
bool saveSettings(Competition& competition, UserDialogs& dialogs);

// The template tables of a new competition: empty tables, each route crew
// table with start numbers 1..99.
void resetToTemplate(Competition& competition);

// Refused: another writer holds it, its lock file is unusable, or a save
// that was cut short cannot be finished; the message said which.
enum class OpenOutcome { Opened, NotFound, OlderVersion, Refused };

enum class StoreAccessMode {
    Writer, // holds the writer lock until the competition is closed
    Reader, // takes no writer lock, never saves, never cleans
};

struct OpenRequest {
    StoreAccessMode access = StoreAccessMode::Writer;
    int waitMs = 0;             // how long a writer waits for another writer
    bool offerReadOnly = false; // beside another writer or on a read-only medium: ask to open read-only
    bool startUp = false;       // no "No competition found" message
};

// Asked when the competition is held by another program.
inline QString openReadOnlyQuestion(const QString& refusal)
{
    return refusal + QStringLiteral("\n\nOpen it read-only? Nothing can be changed or saved until it is opened again.");
}

// NactiGRDat for opening `dir`: its settings, or the defaults when it has no
// 7GR.dat. A damaged file is named, then the user may take the defaults (the
// damaged file is set aside as 7GR.dat.damaged when the competition opens).
struct SettingsForOpening {
    OpenOutcome outcome = OpenOutcome::Opened;
    Settings settings;
    bool setAsideDamaged = false;
};
SettingsForOpening readSettingsForOpening(const QString& dir, UserDialogs& dialogs);
// After the tables of `dir` loaded: takes the settings into the competition.
void takeOpenedSettings(Competition& competition, const QString& dir, const SettingsForOpening& read,
                        UserDialogs& dialogs);

// What to do with a damaged 7GR.dat: asked after the message naming its fault.
inline const QString kOpenWithDefaultSettings = QStringLiteral(
    "Open the competition with default settings? The damaged file is kept beside it as 7GR.dat.damaged.");

// The one opening of a competition (start-up, "&Open", every command line).
// A writer takes the writer lock (a second writer is refused naming the
// holder, or offered a read-only opening); then, under the save lock, a
// save that was cut short is finished first (a writer also removes killed
// writers' temporary files), and only then 7GR.dat (its defaults when there
// is none) and the tables are read. A damaged 7GR.dat is named, then the
// user may open the competition with default settings, the damaged file
// kept beside it. On anything but Opened the competition keeps its previous
// directory and contents; on OlderVersion the caller shows the warning it
// was given and ends the program.
OpenOutcome openCompetition(Competition& competition, const QString& dir, UserDialogs& dialogs,
                            const OpenRequest& request = {});

// Saves the open competition (tables and settings), closes its tables and
// gives up its locks.
void saveAndCloseCompetition(Competition& competition, UserDialogs& dialogs);

// A save was refused because another program saved the competition since
// it was loaded here; cleared when it is opened again.
bool saveConflictPending(const Competition& competition);

// Why a new competition may not take this name; empty when it may.
QString competitionNameRefusal(const QString& name);

// "&New": asks for the name, checks it, creates the directory with its
// subdirectories, saves the template tables and default settings into it
// and opens it. Returns false when nothing was created or it stopped on an error.
bool createCompetition(Competition& competition, const QString& parentDir, UserDialogs& dialogs);

} // namespace rd
