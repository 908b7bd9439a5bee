#pragma once

#include "flight_track.h"

#include <QString>

namespace flights {

struct LoggerHeader {
    QString date; // DDMMYY
    QString pilot, glider, registration, competitionId;
    int hoursToUtc = 0; // subtracted from the local times of the fixes
};

// Writes the fixes as a logger file (IGC records, the speed in tenths of a
// knot at columns 36-39) in one piece: all or nothing. Empty on success.
QString writeLoggerFile(const QString& path, const LoggerHeader& header, const std::vector<Fix>& fixes);

} // namespace flights
