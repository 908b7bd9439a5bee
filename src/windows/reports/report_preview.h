#pragma once

#include "reports/document.h"

#include <QPrintPreviewDialog>

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

namespace rd::reports {

// The on-screen preview of a report: zoom and paging from the Qt preview,
// its print button printing by the "Show print dialog" setting, and a
// "Save as PDF" button. A file saved from it is named in a note at the
// bottom, with "Open folder" beside it.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreview(Document doc, bool showPrintDialog, QWidget* parent = nullptr);

    const Document& document() const { return doc_; }
    QAction* savePdfAction() const { return savePdf_; }

    // Saves to `path` and notes it; the message for the user, empty on success.
    QString saveAsPdf(const QString& path);
    // Where "Save as" dialogs open: a name made of the competition, the
    // list and today's date, in the competition's output folder (made if
    // missing); `suffix` as ".pdf".
    QString suggestedPath(const QString& suffix) const;
    // The note after a file was written.
    void noteWritten(const QString& path);
    QLabel* writtenNote() const { return written_; }
    QPushButton* openFolderButton() const { return openFolder_; }
    // Replaces the system's file manager, for headless use.
    void setFolderOpener(std::function<bool(const QUrl&)> open) { openUrl_ = std::move(open); }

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
    QLabel* written_ = nullptr;
    QPushButton* openFolder_ = nullptr;
    QString writtenFolder_;
    std::function<bool(const QUrl&)> openUrl_;
};

// Shows the preview modally.
void showPreview(const Document& doc, const QString& title, bool showPrintDialog, QWidget* parent = nullptr,
                 const QString& competitionDir = {});

} // namespace rd::reports
