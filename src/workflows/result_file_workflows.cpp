/*
 * Writes one prepared report to any of four files named in ResultFiles: PDF, CSV, HTML and a CSV
 * of every field. An empty path writes nothing. Every path is checked against the competition
 * folder before anything is written. The files are then written in that order and the run stops at
 * the first failure, after a message.
 */
#include "workflows/result_file_workflows.h"

#include "common/atomic_file.h"
#include "data/owned_files.h"
#include "publishing/csv_writer.h"
#include "publishing/html_writer.h"
#include "reports/output.h"
#include "reports/tabulate.h"

namespace rd {

namespace {

// Writes the whole file or nothing, and shows the error on failure.
bool write(const QString& path, const QByteArray& bytes, UserDialogs& dialogs)
{
    QString error;
    if (writeFileAtomically(path, bytes, &error))
        return true;
    dialogs.error(error);
    return false;
}

} // namespace

bool writeResultFiles(const reports::PreparedReport& prepared, const ResultFiles& files, UserDialogs& dialogs)
{
    for (const QString& path : {files.pdf, files.csv, files.html, files.table}) {
        const QString refusal = outputPathRefusal(files.competitionDir, path);
        if (!refusal.isEmpty()) {
            dialogs.error(refusal);
            return false;
        }
    }
    if (!files.pdf.isEmpty()) {
        const QString error = reports::writePdf(prepared.report.prepare(), files.pdf);
        if (!error.isEmpty()) {
            dialogs.error(error);
            return false;
        }
    }
    // The printed table is tabulated only when a CSV or HTML file is wanted. The CSV prefers the
    // report's own spreadsheet rows.
    if (!files.csv.isEmpty() || !files.html.isEmpty()) {
        const publishing::ResultSheet sheet = reports::tabulate(prepared.report);
        const publishing::ResultSheet& rows = prepared.spreadsheet ? *prepared.spreadsheet : sheet;
        if (!files.csv.isEmpty() && !write(files.csv, publishing::csvOf(rows, {files.csvSeparator}), dialogs))
            return false;
        if (!files.html.isEmpty() && !write(files.html, publishing::htmlOf(sheet), dialogs))
            return false;
    }
    // A report without rows writes no field table, even when a path is given, and still returns
    // true.
    if (!files.table.isEmpty() && prepared.rows) {
        const publishing::ResultSheet fields =
            reports::tabulateFields(prepared.rows->table(), prepared.rows->tableRows());
        if (!write(files.table, publishing::csvOf(fields, {files.csvSeparator}), dialogs))
            return false;
    }
    return true;
}

} // namespace rd
