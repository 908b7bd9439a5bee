#pragma once

#include "data/competition.h"
#include "reports/tables/prepared_report.h"

#include <memory>
#include <vector>

namespace rd::reports {

// "Sorted by:" of the competitors window, in the order of its items.
enum class CompetitorOrder { Name, Team, Type, Registration, TAS, None };

// The sort order of an item; no keys for None (natural order).
IndexDef competitorOrderIndex(CompetitorOrder order);

// Parses name, team, type, registration, tas, none; nullopt otherwise.
std::optional<CompetitorOrder> competitorOrderFromText(const QString& text);

// The cdsJm rows of the competitor list in print order: the crews with an
// airspeed, or with `unfiltered` every crew.
std::vector<int> competitorListRows(const Competition& competition, CompetitorOrder order, bool unfiltered = false);

// The printed competitor list over those rows with their running numbers
// (PocetZav, written by the crews logic before the print), the common
// heading, rows sized by their count. With `unfiltered` every crew is
// listed, rows 32 high (the quick check list).
PreparedReport competitorList(const Competition& competition, CompetitorOrder order, bool unfiltered = false);

// The competitor list as a PDF file; an empty text on success, else the
// message for the user.
QString competitorListPdf(const Competition& competition, CompetitorOrder order, const QString& pdfPath);

} // namespace rd::reports
