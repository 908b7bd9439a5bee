#pragma once

#include "course.h"

#include <QString>

#include <string>

namespace gateeval {

// What the evaluation of one logger file adds to the run's files.
struct LoggerOutcome {
    std::string log;    // its log section, CR LF lines
    std::string result; // its result line
    QString error;      // when set, the file could not be evaluated and the run ends
};

// Evaluates one logger file, named relative to `directory` or in full,
// without touching any file of the run: the outcome is written by the
// caller, so files can be evaluated side by side.
LoggerOutcome evaluateLoggerFile(const Course& course, const QString& path, const QString& directory);

} // namespace gateeval
