/*
 * Builds a route's review list and counts its open items. For each flying crew with a starting
 * number, reviewItems gathers passage items and track items, keeps the first item of each key,
 * attaches the mark stored under that key, then gives ids. The key (crew identity, point, kind,
 * value) ties items to marks, so marks find items again across runs. unreviewedCount rebuilds the
 * whole list on each call.
 */
#include "review/review_items.h"

#include "review/crew_items.h"
#include "review/track_items.h"
#include "scoring/scored_crews.h"

#include <map>
#include <set>
#include <tuple>

namespace rd {

namespace {

using MarkKey = std::tuple<qint32, int, int, QString>;

// The route is not part of the key: the list is one route's, and marksOf keeps only that route's
// marks.
MarkKey keyOf(const ReviewItem& item)
{
    return {item.crewId, item.point, int(item.kind), item.value};
}

// The marks of a route by key; a later row wins over an earlier one.
std::map<MarkKey, int> marksOf(const Competition& competition, int route)
{
    // Assigning into the map overwrites, so for a key marked in several rows the last row is the
    // one read.
    std::map<MarkKey, int> marks;
    for (int row = 0; row < competition.rev.rowCount(); ++row) {
        const ReviewMarkRecord& r = competition.rev[row];
        if (r.Route == route)
            marks[{r.CrewId, r.Point, int(r.Kind), r.Value}] = row;
    }
    return marks;
}

// Short ids; where two keys share one, both get longer ones.
void giveIds(std::vector<ReviewItem>& items)
{
    // A long id starts with its short id, since both read the same hash bits from the start.
    constexpr int kShort = 5, kLong = 10;
    std::map<QString, int> uses;
    for (ReviewItem& item : items) {
        item.id = reviewItemId(item.crewId, item.point, item.kind, item.value, kShort);
        ++uses[item.id];
    }
    // Collisions are judged within this route's list only, after repeats are dropped.
    for (ReviewItem& item : items)
        if (uses[item.id] > 1)
            item.id = reviewItemId(item.crewId, item.point, item.kind, item.value, kLong);
}

// The identity of a route row's crew; a row the starting list wrote before
// rows carried it is found by its starting number among the competitors.
qint32 crewIdentity(const Competition& competition, int route, const RouteCrewRecord& row)
{
    // A row that carries an identity is used as it is.
    if (crewIdOf(row) != 0)
        return crewIdOf(row);
    // PorStN is indexed by route - 1, one starting number per route; only competitors with PVR
    // above zero are matched, and the first match wins.
    for (const CrewRecord& crew : competition.jm.rows())
        if (crew.PVR > 0 && crew.PorStN[route - 1] == row.PorSt)
            return crewIdOf(crew);
    // Zero when no competitor matches; items of such crews share crew id 0 in their keys.
    return 0;
}

} // namespace

std::vector<ReviewItem> reviewItems(const Competition& competition, int route)
{
    std::vector<ReviewItem> items;
    // A number that is not a route gives an empty list.
    if (!isRoute(route))
        return items;
    const DetailBlocks blocks = detailBlocks(competition, route);
    const std::vector<ReviewGate> gates = reviewGates(competition, route);
    const auto& crews = competition.routeCrews(route);
    std::set<MarkKey> seen;
    for (int row : flyingCrewRows(competition, route)) {
        const RouteCrewRecord& r = crews[row];
        // A row without a starting number has no logger file or detail block to review.
        if (r.PorSt <= 0)
            continue;
        const ReviewedCrew crew{row, crewIdentity(competition, route, r), r.PorSt, r.Jmeno.trimmed()};
        std::vector<ReviewItem> found = passageItems(competition, route, crew, blockOf(blocks, r.PorSt));
        const std::vector<ReviewItem> track = trackItems(competition, route, crew, gates);
        found.insert(found.end(), track.begin(), track.end());
        // seen spans all crews, so an item whose key matches an earlier one is dropped. Two crews
        // both resolved to identity 0 with the same point, kind and value keep only the first.
        for (ReviewItem& item : found)
            if (seen.insert(keyOf(item)).second)
                items.push_back(std::move(item));
    }
    const std::map<MarkKey, int> marks = marksOf(competition, route);
    for (ReviewItem& item : items) {
        const auto mark = marks.find(keyOf(item));
        if (mark == marks.end())
            continue;
        const ReviewMarkRecord& r = competition.rev[mark->second];
        item.mark.row = mark->second;
        // Any stored state other than confirmed or overruled reads as unreviewed.
        item.mark.state = r.State == int(ReviewState::Confirmed)   ? ReviewState::Confirmed
                          : r.State == int(ReviewState::Overruled) ? ReviewState::Overruled
                                                                   : ReviewState::Unreviewed;
        item.mark.note = r.Note;
        item.mark.markedAt = r.MarkedAt;
    }
    giveIds(items);
    return items;
}

std::optional<ReviewItem> findReviewItem(const std::vector<ReviewItem>& items, const QString& id)
{
    // The asked id is trimmed and compared without case, so " AB3CD" finds "ab3cd"; the first
    // match is returned.
    for (const ReviewItem& item : items)
        if (item.id.compare(id.trimmed(), Qt::CaseInsensitive) == 0)
            return item;
    return std::nullopt;
}

int unreviewedCount(const Competition& competition, int route)
{
    int count = 0;
    // Items whose mark was cleared count here too, since clearing stores the unreviewed state.
    for (const ReviewItem& item : reviewItems(competition, route))
        if (item.mark.state == ReviewState::Unreviewed)
            ++count;
    return count;
}

} // namespace rd
