#pragma once

#include "data/competition_locks.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace rd {

// The save counter of a competition, with who saved last and which files:
// written by every save in the same transaction as the tables.
inline const QString kSaveRecordName = QStringLiteral("7Saves.txt");

// The competition's files as this process loaded or last saved them.
struct SaveStamp {
    qint64 count = 0;                    // the save counter
    std::map<QString, QByteArray> files; // file name -> device, inode, size and time
};

// How this process holds the directory of its open competition.
struct StoreAccess {
    QString dir;
    bool readOnly = false;  // opened beside another writer or on a read-only medium
    QString readOnlyReason; // why, for the window caption
    std::shared_ptr<DirectoryLock> writerLock;
    SaveStamp loaded;
    bool conflict = false; // a save was refused: somebody else saved since
};

// One process is one writer: a second opening of the same directory in this
// process shares the lock it already holds.
std::shared_ptr<DirectoryLock> writerLockHeldHere(const QString& dir);
void rememberWriterLock(const QString& dir, const std::shared_ptr<DirectoryLock>& lock);

SaveStamp currentSaveStamp(const QString& dir);
// Why a save must not go on: somebody saved the competition since `loaded`
// (names the files that changed and the last saver). Empty when nobody did.
QString saveConflict(const QString& dir, const SaveStamp& loaded);
// The record of the save numbered `count`, made by this process.
QByteArray saveRecordBytes(qint64 count, const QStringList& files);

} // namespace rd
