#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace rd {

// Saves several files of one directory as one: whenever the program is
// killed, the directory holds all of them old or all of them new. Each file
// is written under a temporary name and flushed; a journal listing the
// renames is then written (the moment the save counts as done), the files
// are renamed over the old ones and the journal is removed. The next opening
// finishes the renames of a journal it finds (recoverInterruptedSave).
class StoreTransaction {
public:
    explicit StoreTransaction(QString dir) : m_dir(std::move(dir)) {}

    // Writes the new contents into the temporary file it is given.
    using Writer = std::function<bool(const QString& temporaryPath, QString* error)>;
    // `replaceLink`: a symbolic link in the file's place is replaced (table
    // files); otherwise anything but a regular file is refused by name.
    void add(const QString& fileName, Writer writer, bool replaceLink);

    // Runs under the save lock before anything is replaced: a refusal (in
    // *error) stops the save with nothing changed.
    void setCheck(std::function<bool(QString* error)> check) { m_check = std::move(check); }
    // Runs under the save lock once every file is in place.
    void setAfter(std::function<void()> after) { m_after = std::move(after); }

    // False, with the reason naming the file, when nothing was changed.
    bool commit(QString* error);

private:
    struct File {
        QString name;
        Writer writer;
        bool replaceLink;
    };
    QString m_dir;
    std::vector<File> m_files;
    std::function<bool(QString*)> m_check;
    std::function<void()> m_after;
};

// The caller holds the save lock exclusively.
// Finishes a save that was cut short after its journal was written. False,
// with the reason naming the file, when it cannot be completed (a rename
// fails, the journal names a temporary file that is gone); the journal then
// stays for a later try.
bool finishInterruptedSave(const QString& dir, QString* error);
bool hasUnfinishedSave(const QString& dir);

// Removes the temporary files and folders (*.rdtmp-*) that killed writers
// left in the directory and beneath it. Only the holder of the writer lock
// calls it: a running writer's files look the same.
void removeLeftoverTemporaries(const QString& dir);

// Both of the above; false when the save could not be finished.
bool recoverInterruptedSave(const QString& dir, QString* error = nullptr);

inline const QString kSaveJournalName = QStringLiteral("7Save.journal");

} // namespace rd
