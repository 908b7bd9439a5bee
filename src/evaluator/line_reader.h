#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace gateeval {

// Reads a stream line by line through a fixed buffer. A line longer than
// kMaxLine bytes is handed over by its first kMaxLine bytes and the rest is
// skipped, so memory stays bounded whatever the input. Line ends are LF,
// CR LF or a lone CR at the end of the stream; the CR is removed.
class LineReader {
public:
    static constexpr size_t kMaxLine = 1024;

    explicit LineReader(std::FILE* file);

    // False at the end of the stream.
    bool next(std::string_view& line);

private:
    bool fill();

    std::FILE* file_;
    std::vector<char> buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool eof_ = false;
    std::string carry_;
};

} // namespace gateeval
