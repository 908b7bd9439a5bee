#pragma once

#include "fix_sequence.h"

#include <QDate>

#include <string>

namespace gpx2gac {

// A and H records of the file, dated by its first fix, and the I record
// that puts the ground speed in columns 36-39. CR LF line ends.
std::string headerRecords(QDate firstFixDate);

// One B record with CR LF: time hhmmss UTC, latitude DDMMmmm N/S, longitude
// DDDMMmmm E/W, validity A, pressure altitude 99999 (no barometer), GNSS
// altitude in feet, ground speed in tenths of a knot.
std::string fixRecord(const GacFix& fix);

} // namespace gpx2gac
