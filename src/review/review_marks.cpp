/*
 * Stores the chief judge's marks in the marks table. storeMark builds a record from an item and
 * its key, rewrites the item's mark row when that row still holds the same key, and inserts a row
 * otherwise. The single calls confirm, overrule or clear one item and return a refusal text.
 * markReviewItems checks the note and every id before touching anything, then marks the chosen
 * items inside one BulkEdit and commits it once.
 */
#include "review/review_marks.h"

#include "data/bulk_edit.h"
#include "review/review_items.h"

#include <QDateTime>

namespace rd {

namespace {

QString storeMark(Competition& competition, const ReviewItem& item, ReviewState state, const QString& note)
{
    auto& marks = competition.rev;
    ReviewMarkRecord r;
    r.Route = item.route;
    r.CrewId = item.crewId;
    r.Point = item.point;
    // The point name is cut to its field, but the value is refused rather than cut, since a cut
    // value would no longer match its item's key.
    r.PointName = item.pointName.left(cdsRev::PointName.size);
    r.Kind = qint16(item.kind);
    r.Value = item.value;
    r.State = qint16(state);
    r.Note = note;
    // Local wall-clock time, to the second.
    r.MarkedAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The key must find the row again: a value beyond its field is refused.
    if (r.Value.size() > cdsRev::Value.size)
        return QStringLiteral("The value %1 is too long to be marked.").arg(item.value);
    int row = item.mark.row;
    // The row held in the item may be stale when the table changed after the list was built, so
    // bounds and every key field are checked again before reuse.
    const bool sameItem = row >= 0 && row < marks.rowCount() && marks[row].Route == r.Route
                          && marks[row].CrewId == r.CrewId && marks[row].Point == r.Point
                          && marks[row].Kind == r.Kind && marks[row].Value == r.Value;
    if (!sameItem) {
        const InsertResult inserted = marks.insertRow();
        if (inserted.row < 0)
            return inserted.saveError.isEmpty() ? QStringLiteral("The mark cannot be added.") : inserted.saveError;
        row = inserted.row;
    }
    const QString refusal = marks.assign(row, r);
    // Only a row inserted here is removed again on refusal, so a refused new mark leaves no empty
    // row behind.
    if (!refusal.isEmpty() && !sameItem)
        marks.deleteRow(row);
    return refusal;
}

} // namespace

QString overruleNoteRefusal(const QString& note)
{
    const QString trimmed = note.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("An overruled item needs a note saying why.");
    // Length is counted after trimming, and the trimmed note is what gets stored.
    if (trimmed.size() > cdsRev::kNoteLength)
        return QStringLiteral("The note has %1 characters; at most %2 are kept.")
            .arg(trimmed.size())
            .arg(cdsRev::kNoteLength);
    return {};
}

QString confirmReviewItem(Competition& competition, const ReviewItem& item)
{
    return storeMark(competition, item, ReviewState::Confirmed, {});
}

QString overruleReviewItem(Competition& competition, const ReviewItem& item, const QString& note)
{
    const QString refusal = overruleNoteRefusal(note);
    if (!refusal.isEmpty())
        return refusal;
    return storeMark(competition, item, ReviewState::Overruled, note.trimmed());
}

QString clearReviewMark(Competition& competition, const ReviewItem& item)
{
    // An item with no mark row has nothing to clear; this is not a refusal.
    if (item.mark.row < 0)
        return {};
    // Clearing keeps the row and its note and sets the state back to unreviewed.
    return storeMark(competition, item, ReviewState::Unreviewed, item.mark.note);
}

bool markReviewItems(Competition& competition, int route, const QStringList& ids, ReviewMarking marking,
                     const QString& note, UserDialogs& dialogs)
{
    // The note is checked once before any lookup so that a bad note marks no item.
    if (marking == ReviewMarking::Overrule) {
        const QString refusal = overruleNoteRefusal(note);
        if (!refusal.isEmpty()) {
            dialogs.error(refusal + QStringLiteral(" Nothing was marked."));
            return false;
        }
    }
    const std::vector<ReviewItem> items = reviewItems(competition, route);
    std::vector<ReviewItem> chosen;
    QStringList unknown;
    // All ids are resolved first; a single unknown id stops the whole call before any change.
    for (const QString& id : ids) {
        if (const auto item = findReviewItem(items, id))
            chosen.push_back(*item);
        else
            unknown << id;
    }
    if (!unknown.isEmpty()) {
        dialogs.error(QStringLiteral("The %1 route has no review item %2; nothing was marked.")
                          .arg(routeWord(route), unknown.join(QStringLiteral(", "))));
        return false;
    }
    BulkEdit edit(competition, dialogs);
    for (ReviewItem& item : chosen) {
        // An item named twice finds the row its first mark made.
        for (int row = competition.rev.rowCount() - 1; row >= 0 && item.mark.row < 0; --row) {
            const ReviewMarkRecord& r = competition.rev[row];
            if (r.Route == item.route && r.CrewId == item.crewId && r.Point == item.point && r.Kind == int(item.kind)
                && r.Value == item.value)
                item.mark.row = row;
        }
        QString refusal;
        switch (marking) {
        case ReviewMarking::Confirm: refusal = confirmReviewItem(competition, item); break;
        case ReviewMarking::Overrule: refusal = overruleReviewItem(competition, item, note); break;
        case ReviewMarking::Clear: refusal = clearReviewMark(competition, item); break;
        }
        if (!refusal.isEmpty()) {
            dialogs.error(refusal + QStringLiteral(" Nothing was marked."));
            return false; // the bulk edit gives the table back
        }
    }
    // The marks are saved only here, all together; the call's result is the commit's.
    return edit.commit();
}

} // namespace rd
