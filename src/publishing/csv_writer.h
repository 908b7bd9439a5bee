#pragma once

#include "publishing/result_sheet.h"

#include <QByteArray>

#include <optional>

namespace rd::publishing {

// How a CSV file is written for the spreadsheets of every locale: a
// spreadsheet set to a decimal comma reads ";" as the separator, and Excel on
// Windows reads UTF-8 only behind a byte-order mark.
struct CsvFormat {
    QChar separator = u',';
    bool byteOrderMark = true;
};

// The separator by its name ("comma", "semicolon", or the character
// itself); nullopt for any other.
std::optional<QChar> csvSeparatorNamed(const QString& name);
QString csvSeparatorName(QChar separator);

// The list as CSV (RFC 4180): UTF-8, CR LF line ends, one header row of the
// column headings and one row per printed row. A field holding the
// separator, a quote or a line break is quoted, its quotes doubled. A text
// that a spreadsheet would run as a formula (starting with "=", "+", "-",
// "@", a tab or a carriage return) gets a leading apostrophe; plain numbers
// stay as they are.
QByteArray csvOf(const ResultSheet& sheet, const CsvFormat& format = {});

// One field as CSV writes it.
QString csvField(const QString& text, QChar separator = u',');

} // namespace rd::publishing
