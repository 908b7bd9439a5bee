#pragma once

#include "geodesy.h"

#include <array>
#include <cstdint>
#include <string>

namespace gateeval {

// One accepted fix record of a logger file.
struct Fix {
    std::array<char, 6> time{'0', '0', '0', '0', '0', '0'}; // hhmmss as recorded, digits only
    std::int64_t seconds = 0; // hh * 3600 + mm * 60 + ss, counted on past midnight by the reader
    GeoPoint pos;             // radians, longitude shifted by the course's offset
    int altitudeFt = 0;
    float speed = 0.0f;

    std::string clockTime() const { return std::string(time.data(), time.size()); }
    std::string dottedTime() const
    {
        const char t[8] = {time[0], time[1], '.', time[2], time[3], '.', time[4], time[5]};
        return std::string(t, sizeof t);
    }
};

} // namespace gateeval
