#pragma once

#include "reports/document.h"

#include <QPrintPreviewDialog>

namespace rd::reports {

// The on-screen preview of a report: zoom and paging from the Qt preview,
// its print button printing by the "Show print dialog" setting, and a
// "Save as PDF" button.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreview(Document doc, bool showPrintDialog, QWidget* parent = nullptr);

    const Document& document() const { return doc_; }
    QAction* savePdfAction() const { return savePdf_; }

    // Saves to `path`; the message for the user, empty on success.
    QString saveAsPdf(const QString& path) const;

    // The competition the report comes from: a file of it is never chosen
    // as the PDF.
    void setCompetitionDir(const QString& dir) { competitionDir_ = dir; }
    const QString& competitionDir() const { return competitionDir_; }

private:
    void print();
    void askAndSavePdf();

    Document doc_;
    bool showPrintDialog_;
    QAction* savePdf_ = nullptr;
    QString competitionDir_;
};

// Shows the preview modally.
void showPreview(const Document& doc, const QString& title, bool showPrintDialog, QWidget* parent = nullptr,
                 const QString& competitionDir = {});

} // namespace rd::reports
