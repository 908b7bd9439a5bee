#pragma once

#include "publishing/result_sheet.h"

#include <QByteArray>

namespace rd::publishing {

// The list as one self-contained HTML page (UTF-8): the competition's
// heading, the title, the table and the officials, its style inside the
// page and nothing loaded from elsewhere. On a narrow screen every row
// becomes a card of "heading: value" lines. Every text is escaped.
QByteArray htmlOf(const ResultSheet& sheet);

// `text` with &, <, >, " and ' as entities, safe in an element or a quoted
// attribute.
QString htmlEscaped(const QString& text);

} // namespace rd::publishing
