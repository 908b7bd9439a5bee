#pragma once

#include "publishing/result_sheet.h"

#include <QByteArray>

namespace rd::publishing {

// The list as CSV (RFC 4180): UTF-8, CR LF line ends, one header row of the
// column headings and one row per printed row. A field holding a comma, a
// quote or a line break is quoted, its quotes doubled. A text that a
// spreadsheet would run as a formula (starting with "=", "+", "-", "@", a
// tab or a carriage return) gets a leading apostrophe; plain numbers stay as
// they are.
QByteArray csvOf(const ResultSheet& sheet);

// One field as CSV writes it.
QString csvField(const QString& text);

} // namespace rd::publishing
