#include "line_reader.h"

#include <cstring>

namespace gateeval {

namespace {
constexpr size_t kBufferSize = 1 << 16;

std::string_view withoutCr(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}
} // namespace

LineReader::LineReader(std::FILE* file) : file_(file), buffer_(kBufferSize) {}

bool LineReader::fill()
{
    if (eof_)
        return false;
    pos_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ == 0)
        eof_ = true;
    return end_ > 0;
}

bool LineReader::next(std::string_view& line)
{
    carry_.clear();
    bool truncated = false;
    bool any = false;
    for (;;) {
        if (pos_ >= end_ && !fill()) {
            if (!any)
                return false;
            line = withoutCr(carry_);
            return true;
        }
        any = true;
        const char* start = buffer_.data() + pos_;
        const size_t avail = end_ - pos_;
        const void* nl = std::memchr(start, '\n', avail);
        const size_t len = nl ? static_cast<size_t>(static_cast<const char*>(nl) - start) : avail;
        pos_ += nl ? len + 1 : len;
        if (nl && carry_.empty() && !truncated) {
            line = withoutCr(std::string_view(start, std::min(len, kMaxLine)));
            return true;
        }
        if (!truncated) {
            const size_t room = kMaxLine - carry_.size();
            carry_.append(start, std::min(len, room));
            truncated = carry_.size() >= kMaxLine;
        }
        if (nl) {
            line = withoutCr(carry_);
            return true;
        }
    }
}

} // namespace gateeval
