#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <utility>
#include <vector>

namespace rd {

// What a file that is no regular file is, for messages: "a symbolic link",
// "a directory", "a FIFO", "a device", "a socket".
QString fileKindOf(mode_t mode);

// Why `path` may not be written as a file: it is a symbolic link, a
// directory, a FIFO or a device (nothing is written through those). Empty
// when it is a regular file or does not exist.
QString unwritableReason(const QString& path);

// Why `path` may not be read as a file (it is missing, or not a regular
// file, so reading it could block or read through a link); empty when it
// can be read.
QString unreadableReason(const QString& path);

// Writes the whole file or nothing: the contents go to a temporary file in
// the same directory, every write and the close are checked, the file is
// flushed to disk and then renamed over the old one. A failure (disk full,
// I/O error, a refused target) leaves the old file as it was and explains
// itself in *error, naming the file.
bool writeFileAtomically(const QString& path, const QByteArray& contents, QString* error);

// Several files the program writes again from its tables whenever asked (a
// folder of many small exports): each is replaced whole through a temporary
// file and a rename, so a reader never sees half a file, but only the
// folders are flushed to disk, not each file, which would cost a hundred
// times the writing. The first failure stops, explained in *error; files
// renamed before it stay new, the others old.
bool writeFilesAtomically(const std::vector<std::pair<QString, QByteArray>>& files, QString* error);

// Reads a whole regular file; refuses links, FIFOs, devices and files above
// `maximumBytes`, naming the file in *error.
bool readRegularFile(const QString& path, QByteArray* contents, QString* error, qint64 maximumBytes = 64 * 1024 * 1024);

// A new, exclusively created temporary file beside `path`, named
// path + ".rdtmp-XXXXXX", so that one left by a killed program is recognised
// and removed by the next writer's opening. Any file or folder of a writer
// named "*.rdtmp-" + 6..16 letters or digits is cleared the same way.
// Empty after a failure (in *error).
QString createTemporaryBeside(const QString& path, QString* error);
bool isLeftoverTemporary(const QString& fileName);
// The same for a folder (mode 0700) that a program works in for a while:
// path + ".rdtmp-XXXXXX", removed with its contents at the next opening
// when a killed program left it.
QString createTemporaryDirectoryBeside(const QString& path, QString* error);

// Flushes a finished file, or a directory's entries, to disk.
bool syncFileToDisk(const QString& path);
bool syncDirectory(const QString& dir);

// Renames `from` over `to` (a link at `to` is replaced, never followed).
bool renameOver(const QString& from, const QString& to, QString* error);

} // namespace rd
