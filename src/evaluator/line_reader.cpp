/*
 * Reads lines through a fixed 64 KiB buffer. A line that ends inside the buffer is handed out as a
 * view into it; a line that spans refills is copied into carry_. The first fill checks the head of
 * the stream for UTF-16, and such a stream reads as empty. lineEnd caches the next LF and CR
 * positions, so each buffer is scanned only once for each character.
 */
#include "line_reader.h"

#include <algorithm>
#include <cstring>

namespace gateeval {

namespace {
constexpr size_t kBufferSize = 1 << 16;
constexpr size_t kSniffBytes = 512;
} // namespace

bool looksLikeUtf16(std::string_view head)
{
    if (head.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(head[0]), b1 = static_cast<unsigned char>(head[1]);
        if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))
            return true;
    }
    // Without a mark: text of ASCII characters has a zero byte in every
    // pair, always on the same side. 8-bit text has no zero bytes at all.
    const size_t pairs = std::min(head.size(), kSniffBytes) / 2;
    size_t little = 0, big = 0;
    for (size_t k = 0; k < pairs; ++k) {
        const char a = head[2 * k], b = head[2 * k + 1];
        little += a != 0 && b == 0;
        big += a == 0 && b != 0;
    }
    return pairs > 0 && std::max(little, big) * 4 >= pairs * 3;
}

LineReader::LineReader(std::FILE* file) : file_(file), buffer_(kBufferSize) {}

bool LineReader::fill()
{
    if (eof_)
        return false;
    pos_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    // A refill makes the cached line-end positions stale.
    known_ = false;
    if (end_ == 0)
        eof_ = true;
    if (!started_) {
        started_ = true;
        // Only the first buffer is checked; if it looks like UTF-16, the reader reports end of
        // stream at once.
        utf16_ = looksLikeUtf16(std::string_view(buffer_.data(), end_));
        if (utf16_) {
            eof_ = true;
            end_ = 0;
            return false;
        }
    }
    return end_ > 0;
}

size_t LineReader::find(char c) const
{
    const void* at = std::memchr(buffer_.data() + pos_, c, end_ - pos_);
    return at ? static_cast<size_t>(static_cast<const char*>(at) - buffer_.data()) : end_;
}

size_t LineReader::lineEnd()
{
    // A cached position behind pos_ belonged to a line already handed out. A position at end_
    // means none was found, and it stays valid until the next refill.
    if (!known_ || lf_ < pos_)
        lf_ = find('\n');
    if (!known_ || cr_ < pos_)
        cr_ = find('\r');
    known_ = true;
    return std::min(lf_, cr_);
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
            line = carry_;
            return true;
        }
        if (skipLf_) {
            // A CR that ended the previous line may be the first half of CR LF, so a following LF
            // is skipped here, even across a refill.
            skipLf_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        any = true;
        const char* start = buffer_.data() + pos_;
        const size_t stop = lineEnd();
        const bool ended = stop < end_;
        const size_t len = stop - pos_;
        if (ended) {
            skipLf_ = buffer_[stop] == '\r';
            pos_ = stop + 1;
        } else {
            pos_ = end_;
        }
        // A line wholly inside the buffer is returned as a view into it, valid only until the next
        // call.
        if (ended && carry_.empty() && !truncated) {
            line = std::string_view(start, std::min(len, kMaxLine));
            return true;
        }
        if (!truncated) {
            const size_t room = kMaxLine - carry_.size();
            carry_.append(start, std::min(len, room));
            // Once carry_ reaches kMaxLine, the rest of the line is read and dropped.
            truncated = carry_.size() >= kMaxLine;
        }
        if (ended) {
            line = carry_;
            return true;
        }
    }
}

} // namespace gateeval
