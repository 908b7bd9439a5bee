/*
 * Extends Qt's print preview with its own print path, a Save as PDF action and a note naming the
 * last written file. The preview and the printer both paint the same held document. The Print
 * action is rewired to printDocument, so the setting decides whether the print dialog appears.
 * Saving goes through an output-path check, a progress dialog and writePdf. On success,
 * noteWritten records the folder that Open folder later opens.
 */
#include "windows/reports/report_preview.h"

#include "common/output_names.h"
#include "data/owned_files.h"
#include "reports/output.h"
#include "windows/common/progress_dialog.h"
#include "windows/reports/report_printing.h"

#include <QAction>
#include <QBoxLayout>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QPainter>
#include <QPrinter>
#include <QToolBar>

namespace rd::reports {

ReportPreview::ReportPreview(Document doc, bool showPrintDialog, QWidget* parent)
    : QPrintPreviewDialog(parent), doc_(std::move(doc)), showPrintDialog_(showPrintDialog)
{
    // A4 at full page, as printOn also sets, so the preview pages match the printed ones.
    printer()->setFullPage(true);
    printer()->setPageSize(QPageSize(QPageSize::A4));
    // paintRequested comes each time the preview refreshes, and the whole document is painted
    // again onto the preview's printer.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        QPainter painter(p);
        paintDocument(painter, *p, doc_);
    });

    // The preview's own print button always asks through the print dialog;
    // ours asks only when the setting says so.
    for (QAction* action : findChildren<QAction*>()) {
        // Actions are matched by their text with the accelerator '&' removed.
        if (action->text().remove(QLatin1Char('&')) == QLatin1String("Print")) {
            // All existing handlers are disconnected first, so only this dialog's print runs.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &ReportPreview::print);
        }
    }
    // The toolbar is looked up at run time. Without one there is no Save as PDF action, and
    // savePdf_ stays null.
    if (QToolBar* toolbar = findChild<QToolBar*>()) {
        savePdf_ = toolbar->addAction(QStringLiteral("Save as PDF"));
        connect(savePdf_, &QAction::triggered, this, &ReportPreview::askAndSavePdf);
    }

    // This is the default opener, which setFolderOpener replaces.
    openUrl_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    auto* note = new QWidget(this);
    auto* row = new QHBoxLayout(note);
    row->setContentsMargins(6, 0, 6, 2);
    written_ = new QLabel(note);
    written_->setObjectName(QStringLiteral("writtenNote"));
    written_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    openFolder_ = new QPushButton(QStringLiteral("Open folder"), note);
    openFolder_->setObjectName(QStringLiteral("btnOpenFolder"));
    // The button stays hidden until a file is written, since writtenFolder_ is empty before that.
    openFolder_->hide();
    connect(openFolder_, &QPushButton::clicked, this, [this] {
        if (!openUrl_(QUrl::fromLocalFile(writtenFolder_)))
            QMessageBox::warning(this, QString(),
                                 QStringLiteral("No file manager opened %1.").arg(QDir::toNativeSeparators(writtenFolder_)));
    });
    row->addWidget(written_, 1);
    row->addWidget(openFolder_);
    // The note is added only when the dialog's own layout is a box layout.
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addWidget(note);
}

QString ReportPreview::saveAsPdf(const QString& path)
{
    // A non-empty refusal is returned as the message, and nothing is written.
    const QString refusal = outputPathRefusal(competitionDir_, path);
    if (!refusal.isEmpty())
        return refusal;
    DialogProgress progress;
    progress.begin(QStringLiteral("Save as PDF"));
    const QString error = writePdf(doc_, path, &progress);
    // Only a successful write updates the note and shows Open folder.
    if (error.isEmpty())
        noteWritten(path);
    return error;
}

QString ReportPreview::suggestedPath(const QString& suffix) const
{
    // With no competition set, no name is suggested. showPreview sets the competition before the
    // dialog opens.
    if (competitionDir_.isEmpty())
        return {};
    // A folder that cannot be made leaves the dialog in its parent.
    QDir().mkpath(outputFolderOf(competitionDir_));
    // The window title goes into the name, so the title must be set before saving.
    return suggestedOutputPath(competitionDir_, windowTitle(), QDate::currentDate(), suffix);
}

void ReportPreview::noteWritten(const QString& path)
{
    const QFileInfo info(path);
    writtenFolder_ = info.absolutePath();
    written_->setText(QStringLiteral("Written: %1").arg(QDir::toNativeSeparators(info.absoluteFilePath())));
    openFolder_->show();
}

void ReportPreview::print()
{
    const QString error = printDocument(doc_, this, showPrintDialog_);
    if (!error.isEmpty())
        QMessageBox::critical(this, QString(), error);
}

void ReportPreview::askAndSavePdf()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"),
                                                      suggestedPath(QStringLiteral(".pdf")),
                                                      QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
    // A name without a .pdf ending in any case gets one: "report" becomes "report.pdf", while
    // "REPORT.PDF" stays as it is.
    const QString error = saveAsPdf(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + ".pdf");
    if (!error.isEmpty())
        QMessageBox::critical(this, QString(), error);
}

void showPreview(const Document& doc, const QString& title, bool showPrintDialog, QWidget* parent,
                 const QString& competitionDir)
{
    ReportPreview preview(doc, showPrintDialog, parent);
    preview.setCompetitionDir(competitionDir);
    preview.setWindowTitle(title);
    // The preview opens maximised, and exec blocks until it is closed.
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

} // namespace rd::reports
