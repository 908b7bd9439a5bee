/*
 * Splits a stream into lines. fill() refills a 64 KiB buffer and sniffs the first read for UTF-16,
 * and lineEndIn() finds the next CR or LF. next() returns a view straight into the buffer when the
 * whole line sits in it, or builds the line in carry_ when it crosses a refill. A returned view
 * stays good only until the next call to next(), which may refill the buffer or clear carry_.
 */
#include "line_reader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // Three quarters of the pairs must agree: of 50 pairs, at least 38. A head of one byte or none
    // has no pairs and so gives false.
    return pairs > 0 && std::max(little, big) * 4 >= pairs * 3;
}

size_t lineEndIn(const char* text, size_t size)
{
    // Lines of fix records are short: sixteen bytes at a time beats looking
    // for CR and for LF one after the other. A long line is left to memchr.
    constexpr size_t kShort = 128;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    // Only whole 16-byte blocks inside `size` are loaded, so nothing past the text is read. The
    // mask holds one bit per matching byte, and its lowest set bit marks the first line end.
    for (; i + 16 <= std::min(size, kShort); i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (found != 0)
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
    }
#endif
    // For a long remainder, the first LF bounds the CR search, so whichever of the two comes first
    // is returned. A shorter tail is scanned byte by byte.
    if (size - i > kShort) {
        const void* lf = std::memchr(text + i, '\n', size - i);
        const size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - text) : size;
        const void* cr = std::memchr(text + i, '\r', end - i);
        return cr ? static_cast<size_t>(static_cast<const char*>(cr) - text) : end;
    }
    for (; i < size; ++i) {
        if (text[i] == '\r' || text[i] == '\n')
            return i;
    }
    return size;
}

LineReader::LineReader(std::FILE* file) : file_(file), buffer_(kBufferSize) {}

bool LineReader::fill()
{
    if (eof_)
        return false;
    pos_ = 0;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (end_ == 0)
        eof_ = true;
    // Only the first read is sniffed, and the test sees at most 512 of its bytes.
    if (!started_) {
        started_ = true;
        utf16_ = looksLikeUtf16(std::string_view(buffer_.data(), end_));
        if (utf16_) {
            eof_ = true;
            end_ = 0;
            return false;
        }
    }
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
            line = carry_;
            return true;
        }
        // A CR LF pair can be split across a refill, so the flag carries the pending LF over into
        // this read.
        if (skipLf_) {
            skipLf_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;
                continue;
            }
        }
        any = true;
        const char* start = buffer_.data() + pos_;
        const size_t stop = pos_ + lineEndIn(start, end_ - pos_);
        const bool ended = stop < end_;
        const size_t len = stop - pos_;
        if (ended) {
            skipLf_ = buffer_[stop] == '\r';
            pos_ = stop + 1;
        } else {
            pos_ = end_;
        }
        // Fast path: the whole line is in the buffer and nothing is carried, so no copy is made.
        if (ended && carry_.empty() && !truncated) {
            line = std::string_view(start, std::min(len, kMaxLine));
            return true;
        }
        if (!truncated) {
            const size_t room = kMaxLine - carry_.size();
            carry_.append(start, std::min(len, room));
            // Once carry_ holds kMaxLine bytes, the rest of the line is still scanned for its end
            // but dropped.
            truncated = carry_.size() >= kMaxLine;
        }
        if (ended) {
            line = carry_;
            return true;
        }
    }
}

} // namespace gateeval
