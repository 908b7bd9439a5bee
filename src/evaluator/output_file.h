#pragma once

#include "line_sink.h"

#include <QSaveFile>
#include <QString>

#include <memory>
#include <string>
#include <string_view>

namespace gateeval {

// A text file of CR LF lines, written through a buffer and put in place
// only by commit(), so an interrupted run never leaves half a file. Bytes
// are written as given: callers hand over Windows-1250 text.
class OutputFile : public LineSink {
public:
    explicit OutputFile(const QString& path);
    ~OutputFile();

    bool open();
    const QString& path() const { return path_; }
    void line(std::string_view text) override;
    bool commit();

private:
    void flush();

    QString path_;
    std::unique_ptr<QSaveFile> file_;
    std::string buffer_;
    bool failed_ = false;
};

// Text of the program (file names) in the exchange files' code page.
std::string toWindows1250(const QString& text);

} // namespace gateeval
