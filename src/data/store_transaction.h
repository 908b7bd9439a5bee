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
};

// Finishes a save that was cut short after its journal was written, and
// removes what an interrupted save left behind in the directory and its
// route directories.
void recoverInterruptedSave(const QString& dir);

inline const QString kSaveJournalName = QStringLiteral("7Save.journal");

} // namespace rd
