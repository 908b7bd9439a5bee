#pragma once

#include "data/competition.h"
#include "reports/tables/competitor_list.h"

namespace rd::reports {

// The printed starting list of a route (both starting-list windows and the
// main window's "Print"): every crew with an airspeed in starting order with
// the print fields the crews logic copied for the route (number, take-off
// time, group, category mark, delivery time), a group heading per group, and
// `courseNote` under the title when it is not empty.
PreparedReport startingList(const Competition& competition, int route, const QString& courseNote = {});

// The list as a PDF file; an empty text on success, else the message.
QString startingListPdf(const Competition& competition, int route, const QString& courseNote, const QString& pdfPath);

} // namespace rd::reports
