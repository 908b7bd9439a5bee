#include "windows/reports/report_preview.h"

#include "data/owned_files.h"
#include "reports/output.h"
#include "windows/reports/report_printing.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QToolBar>

namespace rd::reports {

ReportPreview::ReportPreview(Document doc, bool showPrintDialog, QWidget* parent)
    : QPrintPreviewDialog(parent), doc_(std::move(doc)), showPrintDialog_(showPrintDialog)
{
    printer()->setFullPage(true);
    printer()->setPageSize(QPageSize(QPageSize::A4));
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
        QPainter painter(p);
        paintDocument(painter, *p, doc_);
    });

    // The preview's own print button always asks through the print dialog;
    // ours asks only when the setting says so.
    for (QAction* action : findChildren<QAction*>()) {
        if (action->text().remove(QLatin1Char('&')) == QLatin1String("Print")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &ReportPreview::print);
        }
    }
    if (QToolBar* toolbar = findChild<QToolBar*>()) {
        savePdf_ = toolbar->addAction(QStringLiteral("Save as PDF"));
        connect(savePdf_, &QAction::triggered, this, &ReportPreview::askAndSavePdf);
    }
}

QString ReportPreview::saveAsPdf(const QString& path) const
{
    const QString refusal = outputPathRefusal(competitionDir_, path);
    if (!refusal.isEmpty())
        return refusal;
    return writePdf(doc_, path);
}

void ReportPreview::print()
{
    const QString error = printDocument(doc_, this, showPrintDialog_);
    if (!error.isEmpty())
        QMessageBox::critical(this, QString(), error);
}

void ReportPreview::askAndSavePdf()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"), QString(),
                                                      QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return;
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
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

} // namespace rd::reports
