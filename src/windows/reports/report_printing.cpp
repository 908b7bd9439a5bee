/*
 * Prints a report document on A4. It checks that a printer exists, asks through Qt's print dialog
 * only when told to, then paints the chosen page range. printDocument prepares the printer and
 * hands it to printOn, which also serves callers whose printer is already set up.
 */
#include "windows/reports/report_printing.h"

#include "reports/output.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace rd::reports {

namespace {
const QString kNoPrinter =
    QStringLiteral("No printer is available. Nothing was printed; the report can be saved as PDF from the preview.");
}

QString printOn(QPrinter& printer, const Document& doc)
{
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("The printer %1 cannot be used. Nothing was printed.").arg(printer.printerName());
    int first = 0;
    // The printer's pages are 1-based and these are 0-based. A range of 2 to 9 on a 5-page
    // document gives first 1 and last 4.
    int last = doc.pageCount() - 1;
    // A fromPage of 0 means no range was chosen, so every page is printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() - 1);
    }
    paintDocument(painter, printer, doc, first, last);
    painter.end();
    return {};
}

QString printDocument(const Document& doc, QWidget* parent, bool showPrintDialog)
{
    if (QPrinterInfo::availablePrinters().isEmpty())
        return kNoPrinter;
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid())
        return kNoPrinter;
    // The range starts as the whole document, so the dialog opens with all pages.
    printer.setFromTo(1, doc.pageCount());
    if (showPrintDialog) {
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, doc.pageCount());
        // A cancel returns empty text, so it is not shown as an error.
        if (dialog.exec() != QDialog::Accepted)
            return {};
    }
    return printOn(printer, doc);
}

} // namespace rd::reports
