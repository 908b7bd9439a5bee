#pragma once

#include <QString>
#include <QtGlobal>

namespace rd {

// What a review item is about; the numbers are stored in the marks.
enum class ReviewKind : int {
    Passage = 1,      // a timed passage one second from a penalty boundary
    OutOfSector = 2,  // a counted outside-sector episode of the evaluator
    BelowMinimum = 3, // a counted below-minimum episode
    AboveMaximum = 4, // a counted above-maximum episode
    GateNotFound = 5, // a timed gate without a time on an evaluated flight
    LoggerGap = 6,    // more than 10 s without a fix near a gate
};
constexpr int kReviewKindCount = 6;

enum class ReviewState : int { Unreviewed = 0, Confirmed = 1, Overruled = 2 };

// "passage", "out of sector", ...: how lists and the command line name a kind.
QString reviewKindName(ReviewKind kind);
// "unreviewed", "confirmed", "overruled".
QString reviewStateName(ReviewState state);

// The chief judge's mark on an item, read from the marks table.
struct ReviewMark {
    ReviewState state = ReviewState::Unreviewed;
    QString note;
    QString markedAt;
    int row = -1; // the mark's row in the marks table; -1 for none
};

struct ReviewItem {
    QString id; // short and stable: the same inputs give the same id in every run
    int route = 0;
    qint32 crewId = 0;
    int startNumber = 0;
    QString crewName;
    int point = 0; // position among the route's course rows, 1-based
    QString pointName;
    ReviewKind kind = ReviewKind::Passage;
    QString value;         // the value reviewed, as shown; part of the item's key
    int secondsOfDay = -1; // the moment concerned, logger clock (UTC); -1 when unknown
    ReviewMark mark;
};

// The id of an item's key (crew identity, point, kind, value): a few
// letters and digits, the same on every run.
QString reviewItemId(qint32 crewId, int point, ReviewKind kind, const QString& value, int length);

} // namespace rd
