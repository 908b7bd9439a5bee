#pragma once

#include "common/user_dialogs.h"
#include "reports/tables/prepared_report.h"

class QWidget;

namespace rd {

// The preview of a result list: zoom, print and PDF as every report has,
// and "Save as CSV" and "Save as HTML" for a spreadsheet or a web page.
// No file of the competition in `competitionDir` is written over; CSV takes
// the program's separator.
void showResultsPreview(const reports::PreparedReport& prepared, const QString& title, bool showPrintDialog,
                        UserDialogs& dialogs, QWidget* parent, const QString& competitionDir = {},
                        QChar csvSeparator = u',');

} // namespace rd
