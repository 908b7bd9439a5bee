#pragma once

#include <QString>

namespace rd {

// The crew number the evaluator takes from a logger file's name: its first
// two characters read as a number ("07 crew.gac" and "7_x.igc" give 7), 0
// when they are not one.
int crewNumberOfLoggerFile(const QString& path);

// The file name `name` (no folder) with its crew number changed to `number`,
// written as wide as before ("05_x.igc" to 11 gives "11_x.igc", to 7
// "07_x.igc"), so that the evaluator reads `number` from it.
QString loggerFileNameWithNumber(const QString& name, int number);

} // namespace rd
