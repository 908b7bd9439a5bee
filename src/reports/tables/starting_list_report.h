#pragma once

#include "data/competition.h"
#include "reports/tables/competitor_list.h"

namespace rd::reports {

// The printed starting list of a route (both starting-list windows and the
// main window's "Print"): every crew with an airspeed in starting order,
// its number, take-off time, group, category mark and delivery time (take-off
// less the handover time of its category) copied into the print fields of
// the competitors table, a group heading per group.
PreparedReport startingList(Competition& competition, int route);

// The list as a PDF file; an empty text on success, else the message.
QString startingListPdf(Competition& competition, int route, const QString& pdfPath);

} // namespace rd::reports
