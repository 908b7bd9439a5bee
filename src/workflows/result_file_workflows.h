#pragma once

#include "common/user_dialogs.h"
#include "reports/tables/prepared_report.h"

#include <QString>

namespace rd {

// Where a result list goes besides the preview; an empty path writes nothing.
struct ResultFiles {
    QString pdf;
    QString csv;   // the printed columns, for a spreadsheet
    QString html;  // one page for the web
    QString table; // every field of the printed rows, as CSV
    // The competition the list comes from: no file is written when one of
    // them would replace a file of it.
    QString competitionDir;
    QChar csvSeparator = u',';
};

// Writes each file asked for, whole or not at all. False after a message
// naming the file that could not be written (the files before it are written).
bool writeResultFiles(const reports::PreparedReport& prepared, const ResultFiles& files, UserDialogs& dialogs);

} // namespace rd
