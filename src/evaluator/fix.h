#pragma once

#include "geodesy.h"

#include <cstdint>
#include <string>

namespace gateeval {

// One accepted fix record of a logger file.
struct Fix {
    std::string time = "000000"; // hhmmss as recorded, digits only
    std::int64_t seconds = 0;    // hh * 3600 + mm * 60 + ss, counted on past midnight by the reader
    GeoPoint pos;                // radians, longitude shifted by the course's offset
    int altitudeFt = 0;
    float speed = 0.0f;

    std::string dottedTime() const { return time.substr(0, 2) + "." + time.substr(2, 2) + "." + time.substr(4, 2); }
};

} // namespace gateeval
