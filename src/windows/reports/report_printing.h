#pragma once

#include "reports/document.h"

class QPrinter;
class QWidget;

namespace rd::reports {

// Sends a document to the printer, with the print dialog only when asked
// (the "Show print dialog" setting). Returns an empty text when printed or
// cancelled in the dialog, else the message for the user; nothing is lost
// either way, the report can still be saved as PDF.
QString printDocument(const Document& doc, QWidget* parent, bool showPrintDialog);

// Prints on a printer that is already set up, honouring its page range.
QString printOn(QPrinter& printer, const Document& doc);

} // namespace rd::reports
