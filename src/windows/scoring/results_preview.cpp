/*
 * Shows a result list in a modal report preview and adds "Save as CSV" and "Save as HTML" actions
 * to it. addSaveAction builds each action. Its handler asks for a path and fills a fresh
 * ResultFiles with only that output through the `choose` callback. It then hands that to
 * writeResultFiles together with `prepared`. The handlers capture the preview, `prepared` and
 * `dialogs` by reference. Those stay valid because preview.exec() runs the whole dialog before
 * showResultsPreview returns.
 */
#include "windows/scoring/results_preview.h"

#include "windows/reports/report_preview.h"
#include "workflows/result_file_workflows.h"

#include <QAction>
#include <QFileDialog>
#include <QToolBar>

namespace rd {

namespace {

// `choose` puts the chosen path into one field of ResultFiles, so each action writes a single file
// kind.
void addSaveAction(reports::ReportPreview& preview, QToolBar* toolbar, const QString& caption, const QString& filter,
                   const QString& suffix, std::function<void(ResultFiles&, const QString&)> choose,
                   const reports::PreparedReport& prepared, UserDialogs& dialogs, const QString& competitionDir,
                   QChar csvSeparator)
{
    QAction* action = new QAction(caption, &preview);
    action->setObjectName(caption);
    QObject::connect(action, &QAction::triggered, &preview,
                     [&preview, caption, filter, suffix, choose, &prepared, &dialogs, competitionDir, csvSeparator] {
                         QString path =
                             QFileDialog::getSaveFileName(&preview, caption, preview.suggestedPath(suffix), filter);
                         if (path.isEmpty())
                             return;
                         // The suffix test ignores case: "results" becomes "results.csv", while
                         // "RESULTS.CSV" is kept as typed.
                         if (!path.endsWith(suffix, Qt::CaseInsensitive))
                             path += suffix;
                         ResultFiles files;
                         files.competitionDir = competitionDir;
                         files.csvSeparator = csvSeparator;
                         choose(files, path);
                         // The preview records the path only when the write succeeds; a failed
                         // write leaves it unrecorded.
                         if (writeResultFiles(prepared, files, dialogs))
                             preview.noteWritten(path);
                     });
    if (toolbar)
        toolbar->addAction(action);
    else
        preview.addAction(action);
}

} // namespace

void showResultsPreview(const reports::PreparedReport& prepared, const QString& title, bool showPrintDialog,
                        UserDialogs& dialogs, QWidget* parent, const QString& competitionDir, QChar csvSeparator)
{
    // The shown document is prepared from `prepared.report`, and the save actions write from
    // `prepared` itself.
    reports::ReportPreview preview(prepared.report.prepare(), showPrintDialog, parent);
    preview.setCompetitionDir(competitionDir);
    preview.setWindowTitle(title);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    // findChild returns the first QToolBar under the preview, or null when there is none, which
    // addSaveAction handles.
    QToolBar* toolbar = preview.findChild<QToolBar*>();
    addSaveAction(
        preview, toolbar, QStringLiteral("Save as CSV"), QStringLiteral("CSV files (*.csv)"), QStringLiteral(".csv"),
        [](ResultFiles& files, const QString& path) { files.csv = path; }, prepared, dialogs, competitionDir,
        csvSeparator);
    addSaveAction(
        preview, toolbar, QStringLiteral("Save as HTML"), QStringLiteral("Web pages (*.html)"), QStringLiteral(".html"),
        [](ResultFiles& files, const QString& path) { files.html = path; }, prepared, dialogs, competitionDir,
        csvSeparator);
    preview.exec();
}

} // namespace rd
