#pragma once

#include <cstdint>
#include <cstdio>

// The fuzzer's bytes as a read-only stream (an empty input as an empty file).
inline std::FILE* openBytes(const std::uint8_t* data, size_t size)
{
    std::FILE* f = std::tmpfile();
    if (f && size)
        std::fwrite(data, 1, size, f);
    if (f)
        std::rewind(f);
    return f;
}
