#pragma once

#include "course.h"
#include "fix.h"
#include "flight_evaluation.h"
#include "line_sink.h"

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
// speed is taken from columns only (the caller derives it otherwise).
Fix parseFixRecord(std::string_view line, double lonOffsetDeg, const SpeedSource& speed);

// Reads one logger file and feeds its fixes to the evaluation; writes the
// log header at the first fix record. Stops when every point was passed.
// False when the file is UTF-16 text, which is not read.
bool readLoggerFile(std::FILE* file, FlightEvaluation& evaluation, const Course& course, LineSink& log);

// Three-digit crew number from the first two characters of the file name.
std::string crewNumber(std::string_view path);

} // namespace gateeval
