#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "review/review_item.h"

#include <QStringList>

namespace rd {

// The chief judge's marks, stored through the marks table's edit interface:
// an item marked before gets its row changed, else it gets a new row. Each
// returns the refusal, or empty. A cleared mark keeps its row (history),
// as does a mark whose item is gone; they count for nothing.
QString confirmReviewItem(Competition& competition, const ReviewItem& item);
// The note is required: trimmed, not empty, at most cdsRev::kNoteLength
// characters.
QString overruleReviewItem(Competition& competition, const ReviewItem& item, const QString& note);
QString clearReviewMark(Competition& competition, const ReviewItem& item);

// Why a note cannot overrule; empty when it can.
QString overruleNoteRefusal(const QString& note);

enum class ReviewMarking { Confirm, Overrule, Clear };

// Marks the items of a route by id as one bulk edit, saved as one: an
// unknown id or a refused note changes nothing. False after the message.
bool markReviewItems(Competition& competition, int route, const QStringList& ids, ReviewMarking marking,
                     const QString& note, UserDialogs& dialogs);

} // namespace rd
