#pragma once

#include "file_system_calls.h"
#include "line_sink.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace gateeval {

// A text file of CR LF lines, written into a new file beside it and put in
// its place only by commit(), so a failed or interrupted run leaves the old
// file as it was. Every write, the flush to the disk and the close are
// checked. A path that is a symbolic link, a directory, a FIFO or a device
// is refused, never written through. Bytes are written as given: callers
// hand over Windows-1250 text.
class OutputFile : public LineSink {
public:
    explicit OutputFile(const QString& path, FileSystemCalls& calls = FileSystemCalls::system());
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool open();
    void line(std::string_view text) override;
    // Lines already ended with CR LF.
    void text(std::string_view lines);
    // Writes what is left, flushes it to the disk and closes the new file.
    bool finish();
    // Puts the finished file in place of the old one.
    bool commit();

    const QString& path() const { return path_; }
    // Why the last step failed, naming the file.
    const QString& error() const { return error_; }

private:
    void flush();
    bool fail(const QString& reason);
    bool failWithErrno(int error);
    bool targetIsPlain();
    void discard();

    QString path_;
    FileSystemCalls& calls_;
    QByteArray target_;
    QByteArray temporary_;
    int fd_ = -1;
    bool failed_ = false;
    int writeError_ = 0;
    mode_t mode_ = 0;
    bool keepMode_ = false;
    std::string buffer_;
    QString error_;
};

// Text of the program (file names) in the exchange files' code page.
std::string toWindows1250(const QString& text);

} // namespace gateeval
