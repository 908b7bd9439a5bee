#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace gateeval {

// Reads a stream line by line through a fixed buffer. A line longer than
// kMaxLine bytes is handed over by its first kMaxLine bytes and the rest is
// skipped, so memory stays bounded whatever the input. Lines end at LF,
// CR LF or a lone CR (files saved with old Mac line ends); the end is not
// part of the line.
//
// UTF-16 text (with or without a byte-order mark) is recognised from the
// first bytes and not read at all: its lines would be every other byte.
class LineReader {
public:
    static constexpr size_t kMaxLine = 1024;

    explicit LineReader(std::FILE* file);

    // False at the end of the stream, and at once for UTF-16 text.
    bool next(std::string_view& line);
    bool utf16() const { return utf16_; }

private:
    bool fill();

    std::FILE* file_;
    std::vector<char> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool eof_ = false;
    bool started_ = false;
    bool utf16_ = false;
    bool skipLf_ = false; // the last line ended with CR: an LF right after it belongs to it
    std::string carry_;
};

// Offset of the first CR or LF among the `size` bytes at `text`, or `size`.
size_t lineEndIn(const char* text, size_t size);

// Whether the first bytes of a stream are UTF-16 text: a byte-order mark,
// or mostly characters of one byte beside a zero byte.
bool looksLikeUtf16(std::string_view head);

} // namespace gateeval
