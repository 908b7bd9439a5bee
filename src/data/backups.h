#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QString>

#include <vector>

namespace rd {

// Backups of a competition: copies of its table files and 7GR.dat in
// a time-stamped folder of its "backup" folder (backup/2026-12-13T07-20-05),
// taken before a command drops stored values and once a day before the first
// save. The newest kBackupsKept are kept.
inline const QString kBackupFolderName = QStringLiteral("backup");
constexpr int kBackupsKept = 30;

// The names of the files a backup holds, in load order, 7GR.dat last.
QStringList backedUpFileNames();
// A file a backup holds only when the competition has it: 7GR.dat, the
// table files added after competitions were made.
bool mayBeAbsent(const QString& name);

// Copies the files of competition `dir` into a new backup folder; its stamp,
// or empty with the reason in *error (nothing is left half-written then).
// When the newest sound backup holds the same bytes, its stamp is returned
// and nothing new is written. A "backup" that is a link or no folder is
// refused by name, never written through.
QString makeBackup(const QString& dir, const QString& reason, QString* error);

struct BackupInfo {
    QString stamp;
    QString reason;
    QString fault; // empty for a sound backup, else why it cannot be restored
};
// The backups of `dir`, oldest first (the contents are checked by size here,
// in full by a restore). No backup folder is no backup; false when it cannot
// be read.
bool listBackups(const QString& dir, std::vector<BackupInfo>* backups, QString* error);

// Puts the tables and 7GR.dat of backup `stamp` back into the open
// competition, as one save, after backing up the present state. A stamp
// that does not exist or a damaged backup is refused by name; nothing
// changes then. The history log is not touched but for the line saying so.
bool restoreBackup(Competition& competition, const QString& stamp, UserDialogs& dialogs);

// Before a command drops stored values (`what`, as a history line says it):
// a backup and a line in the history log. When no backup can be made the
// user is asked whether to go on; false when not.
bool backupBeforeDropping(const Competition& competition, const QString& what, UserDialogs& dialogs, int route = 0,
                          int crew = 0, const QString& crewName = {});

// The first save of a day in a competition backs up what it replaces;
// a failure is named once.
void backupOncePerDay(const Competition& competition, UserDialogs& dialogs);

} // namespace rd
