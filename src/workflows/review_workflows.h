#pragma once

#include "data/competition.h"
#include "reports/tables/prepared_report.h"
#include "review/review_item.h"

#include <vector>

namespace rd {

// "Review list:  1st route  (RED)".
QString reviewSheetTitle(const Settings& settings, int route);

// The chief judge's review sheet of a route: every item with its mark and
// note, the unreviewed ones named in a line under the title, a signature
// line for the chief judge.
reports::PreparedReport reviewSheet(const Competition& competition, int route);
reports::PreparedReport reviewSheet(const Competition& competition, int route, const std::vector<ReviewItem>& items);

} // namespace rd
