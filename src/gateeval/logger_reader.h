#pragma once

#include "course.h"
#include "fix.h"
#include "flight_evaluation.h"
#include "line_sink.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace gateeval {

// Columns of the speed: the I record's ground-speed extension when it
// declares one, derived from the track when it declares others, else the
// columns 36-39 of the logger dialect.
struct SpeedSource {
    enum Kind { Columns, Derived } kind = Columns;
    int first = 36;
    int last = 39;
};

SpeedSource speedSourceFromIRecord(std::string_view line);

// Parses one B record; the longitude is shifted by `lonOffsetDeg`. The
// speed is taken from columns only (the caller derives it otherwise), and
// the seconds are those of the clock's day.
Fix parseFixRecord(std::string_view line, double lonOffsetDeg, const SpeedSource& speed);
// The same into an existing fix, every field of it.
void parseFixRecord(std::string_view line, double lonOffsetDeg, const SpeedSource& speed, Fix& fix);

// Reads one logger file and feeds its fixes to the evaluation; writes the
// log header at the first fix record. Stops when every point was passed.
// False when the file is UTF-16 text, which is not read.
bool readLoggerFile(std::FILE* file, FlightEvaluation& evaluation, const Course& course, LineSink& log);

// Counts the logger clock's seconds on across midnight: a record more than
// 12 hours before the one read before it belongs to the next day.
class FlightClock {
public:
    std::int64_t seconds(std::int64_t clockSeconds);

private:
    std::int64_t day_ = 0;
    std::int64_t last_ = 0;
    bool started_ = false;
};

// Three-digit crew number from the first two characters of the file name.
std::string crewNumber(std::string_view path);

} // namespace gateeval
