#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace rd {

// Many files written as writeFileAtomically writes one (each whole or not
// at all, flushed to disk before it replaces the old one), but flushed
// side by side, so that the disk commits them together instead of one
// after another: the log and the KML of a hundred logger files.
class FileBatch {
public:
    FileBatch() = default;
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;
    ~FileBatch(); // removes what was reserved and not put in place

    // Reserves a temporary file beside `target`; -1 with the reason in
    // *error when the target may not be written.
    int reserve(const QString& target, QString* error);
    // Writes and flushes the contents of reserved file `index`; a file that
    // already holds them is left as it is (a run again over the same logger
    // files writes the same tracks). Safe to call from several threads for
    // different files.
    bool fill(int index, const QByteArray& contents, QString* error);
    // Puts every filled file in place, in the order reserved; the others
    // are dropped. The problems met, one text each.
    QStringList commit();

private:
    struct Entry {
        QString target, temporary;
        bool filled = false;
    };
    std::vector<Entry> m_entries;
};

} // namespace rd
