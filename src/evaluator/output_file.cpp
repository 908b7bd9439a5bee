/*
 * Buffers CR LF terminated lines in memory and hands them to a QSaveFile in chunks, so the target
 * file appears only when commit() succeeds. open() must come before line() and commit(). A short
 * write marks the file failed, and commit() then discards the temporary file instead of putting it
 * in place.
 */
#include "output_file.h"

#include <QStringEncoder>

namespace gateeval {

namespace {
constexpr size_t kFlushAt = 1 << 16;
}

OutputFile::OutputFile(const QString& path) : path_(path) {}

OutputFile::~OutputFile() = default;

bool OutputFile::open()
{
    file_ = std::make_unique<QSaveFile>(path_);
    // With no fallback the file is never written in place, so the old file stays untouched until
    // commit.
    file_->setDirectWriteFallback(false);
    return file_->open(QIODevice::WriteOnly);
}

void OutputFile::line(std::string_view text)
{
    buffer_.append(text);
    buffer_.append("\r\n");
    if (buffer_.size() >= kFlushAt)
        flush();
}

void OutputFile::flush()
{
    if (!file_ || buffer_.empty())
        return;
    if (file_->write(buffer_.data(), static_cast<qint64>(buffer_.size())) != static_cast<qint64>(buffer_.size()))
        failed_ = true;
    buffer_.clear();
}

bool OutputFile::commit()
{
    if (!file_)
        return false;
    flush();
    if (failed_) {
        file_->cancelWriting();
        file_->commit();
        return false;
    }
    return file_->commit();
}

std::string toWindows1250(const QString& text)
{
    QStringEncoder encoder("windows-1250", QStringConverter::Flag::Default);
    const QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}

} // namespace gateeval
