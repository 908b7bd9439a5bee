#pragma once

#include "data/competition.h"
#include "reports/tables/prepared_report.h"

#include <memory>

namespace rd::reports {

// "Sorted by:" of the competitors window, in the order of its items.
enum class CompetitorOrder { Name, Team, Type, Registration, TAS, None };

// The sort order of an item; no keys for None (natural order).
IndexDef competitorOrderIndex(CompetitorOrder order);

// Parses name, team, type, registration, tas, none; nullopt otherwise.
std::optional<CompetitorOrder> competitorOrderFromText(const QString& text);

// The printed competitor list: the crews with an airspeed, numbered 1..n into
// PocetZav in the chosen order, the common heading, rows sized by n. With
// `unfiltered` every crew is listed and numbered, rows 32 high (the quick
// check list). Writes PocetZav into the competitors table, nothing else.
PreparedReport competitorList(Competition& competition, CompetitorOrder order, bool unfiltered = false);

// The competitor list of an open competition as a PDF file; an empty text
// on success, else the message for the user.
QString competitorListPdf(Competition& competition, CompetitorOrder order, const QString& pdfPath);

} // namespace rd::reports
