#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace gpx2gac {

// A file that appears whole or not at all: bytes go to a temporary file in
// the same directory, which commit() flushes to disk and renames over the
// final name. Anything short of a commit removes the temporary file and
// leaves an old file of that name as it was. The final name is never
// written through: a symbolic link, a directory or a FIFO there is refused.
class AtomicOutput {
public:
    explicit AtomicOutput(const QString& finalPath);
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    bool open();
    bool write(std::string_view bytes);
    bool discardAll(); // start again from an empty file
    bool commit();

    // Why the last call failed, naming the final file.
    const QString& error() const { return error_; }

private:
    bool flushBuffer();
    bool fail(const QString& what, int errorNumber);
    void removeTemporary();

    QString finalPath_;
    QByteArray finalName_; // in the file system's encoding
    QByteArray temporaryName_;
    int fd_ = -1;
    std::string buffer_;
    QString error_;
};

} // namespace gpx2gac
