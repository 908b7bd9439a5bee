/*
 * Shows a prepared report in a modal, maximised preview with two extra save actions, one for CSV
 * and one for HTML. Each action asks for a path and appends its suffix when it is missing. It then
 * fills only its own field of a fresh ResultFiles and hands that, with the prepared report, to
 * writeResultFiles.
 */
#include "scoring/windows/results_preview.h"

#include "commands/result_files.h"
#include "reports/windows/report_preview.h"

#include <QAction>
#include <QFileDialog>
#include <QToolBar>

namespace rd {

namespace {

void addSaveAction(reports::ReportPreview& preview, QToolBar* toolbar, const QString& caption, const QString& filter,
                   const QString& suffix, std::function<void(ResultFiles&, const QString&)> choose,
                   const reports::PreparedReport& prepared, UserDialogs& dialogs)
{
    QAction* action = new QAction(caption, &preview);
    action->setObjectName(caption);
    // The captured references stay valid because the action belongs to the preview, and the
    // preview lives only until showResultsPreview returns.
    QObject::connect(action, &QAction::triggered, &preview,
                     [&preview, caption, filter, suffix, choose, &prepared, &dialogs] {
                         QString path = QFileDialog::getSaveFileName(&preview, caption, QString(), filter);
                         // Cancelling the dialog gives an empty path, and nothing is written.
                         if (path.isEmpty())
                             return;
                         // The test ignores case: "results" becomes "results.csv", while
                         // "RESULTS.CSV" is kept as it is.
                         if (!path.endsWith(suffix, Qt::CaseInsensitive))
                             path += suffix;
                         ResultFiles files;
                         choose(files, path);
                         writeResultFiles(prepared, files, dialogs);
                     });
    // When the preview has no toolbar, the action is added to the preview widget itself instead.
    if (toolbar)
        toolbar->addAction(action);
    else
        preview.addAction(action);
}

} // namespace

void showResultsPreview(const reports::PreparedReport& prepared, const QString& title, bool showPrintDialog,
                        UserDialogs& dialogs, QWidget* parent)
{
    reports::ReportPreview preview(prepared.report.prepare(), showPrintDialog, parent);
    preview.setWindowTitle(title);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    QToolBar* toolbar = preview.findChild<QToolBar*>();
    addSaveAction(
        preview, toolbar, QStringLiteral("Save as CSV"), QStringLiteral("CSV files (*.csv)"), QStringLiteral(".csv"),
        [](ResultFiles& files, const QString& path) { files.csv = path; }, prepared, dialogs);
    addSaveAction(
        preview, toolbar, QStringLiteral("Save as HTML"), QStringLiteral("Web pages (*.html)"), QStringLiteral(".html"),
        [](ResultFiles& files, const QString& path) { files.html = path; }, prepared, dialogs);
    // Blocks until the preview is closed. The save actions work only while it is open.
    preview.exec();
}

} // namespace rd
