#pragma once

#include "reports/document.h"

class QPainter;
class QPagedPaintDevice;

namespace rd {
class Progress;
}

namespace rd::reports {

// Paints one page with its top left at the painter's origin, `dotsPerInch`
// device pixels to the inch.
void paintPage(QPainter& painter, const DocPage& page, double dotsPerInch);

// Paints pages [first, last] (0-based) on a paged device (printer, PDF writer)
// whose painter is active; the device prints the whole paper (no margins).
void paintDocument(QPainter& painter, QPagedPaintDevice& device, const Document& doc, int first = 0, int last = -1);

// Each returns an empty string on success, else a message for the user; no
// half-written file is left behind. `progress` sees one step per page; a
// cancel writes nothing.
QString writePdf(const Document& doc, const QString& path, Progress* progress = nullptr);
QString writePng(const Document& doc, int pageIndex, const QString& path, int dotsPerInch = 120);

} // namespace rd::reports
