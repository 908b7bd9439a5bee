#pragma once

#include <QString>

#include <cstdio>
#include <memory>

namespace gateeval {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

struct InputFile {
    FilePtr file;  // empty when the file was not opened
    QString error; // then why, naming the file
};

// Opens a course, logger or list file for reading. Only a regular file (a
// link is followed) is opened: a FIFO or a device could block the run for
// ever or change when read, so it is refused by name. `what` names the
// file's role in messages ("logger file").
InputFile openInputFile(const QString& path, const QString& what);

// The message for a course or logger file in UTF-16, which is not read.
QString utf16Refusal(const QString& what, const QString& path);

} // namespace gateeval
