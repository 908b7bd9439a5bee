/*
 * Checks whether the rows of one route form a computable route and words the first rule they
 * break. routeCheckFailure tests the row count, then the opening T/O, T/O, SP, TP, and then hands
 * over to repeatedPointFailure for consecutive rows at one position; each returns an empty text
 * when the rows pass. The Competition overloads copy the route's stored rows through rowsOf and
 * run the same checks, and checkRoute turns a failure into a warning.
 */
#include "course/route_check.h"

#include "data/routes.h"

#include <cmath>

namespace rd {

namespace {
// Bounds on a route's row count, landing rows included.
constexpr std::size_t kMaxRows = 37;
constexpr std::size_t kMinRows = 5;

// Positions as the course file for the evaluator writes them: six decimals.
bool samePosition(const CourseRecord& a, const CourseRecord& b)
{
    // Rounding to millionths makes 50.1234564 and 50.1234558 equal (both become 50123456), as the
    // evaluator would read them.
    return std::llround(a.Latit * 1e6) == std::llround(b.Latit * 1e6)
           && std::llround(a.Long * 1e6) == std::llround(b.Long * 1e6);
}

QString rowName(const CourseRecord& r, std::size_t k)
{
    // A blank or all-space name shows as "no name"; the row number is one-based, so k = 0 is row
    // 1.
    const QString name = r.Misto.trimmed().isEmpty() ? QStringLiteral("no name") : r.Misto.trimmed();
    return QStringLiteral("row %1 (%2, leg %3)").arg(k + 1).arg(name).arg(r.CisUs);
}
} // namespace

QString repeatedPointFailure(const std::vector<CourseRecord>& rows)
{
    // Only neighbouring rows are compared, and the first repeated pair found is the one reported;
    // a route of fewer than two rows passes.
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const CourseRecord& before = rows[k - 1];
        const CourseRecord& r = rows[k];
        if (!samePosition(before, r))
            continue;
        // The evaluator drops the first of two points at one position, so
        // every leg after it would be paired with the wrong row.
        const QString fix = before.CisMi == kTakeOff && r.CisMi == kTakeOff
                                ? QStringLiteral("Give the second T/O the position of the other end of the take-off "
                                                 "gate.")
                                : QStringLiteral("Move one of them to its own position or delete the repeated row.");
        // A repeated pair of take-offs gets its own advice above. The first row name is
        // capitalised because it starts the sentence: "row 3" becomes "Row 3".
        QString first = rowName(before, k - 1);
        first[0] = first[0].toUpper();
        return QStringLiteral("%1 and %2 lie at one position (%3, %4): a point may not follow itself.\n%5")
            .arg(first, rowName(r, k))
            .arg(r.Latit, 0, 'f', 6)
            .arg(r.Long, 0, 'f', 6)
            .arg(fix);
    }
    return {};
}

QString routeCheckFailure(const std::vector<CourseRecord>& rows)
{
    // The size checks come first so that rows[0] to rows[3] below always exist: past them there
    // are at least five rows.
    if (rows.size() > kMaxRows)
        return QStringLiteral("Too many inserted points!");
    if (rows.size() < kMinRows)
        return QStringLiteral("Insufficient route data!");
    if (rows[0].CisMi != kTakeOff || rows[1].CisMi != kTakeOff)
        return QStringLiteral("T/O missing!");
    if (rows[2].CisMi != kStartPoint)
        return QStringLiteral("SP missing!");
    if (rows[3].CisMi != kTurnPoint)
        return QStringLiteral("TP missing!");
    // Repeated positions are looked for only once the count and the opening pass.
    return repeatedPointFailure(rows);
}

namespace {
// Copies the stored rows in the order courseRowsOf gives them.
std::vector<CourseRecord> rowsOf(const Competition& competition, int route)
{
    std::vector<CourseRecord> rows;
    for (int row : competition.courseRowsOf(route))
        rows.push_back(competition.trat[row]);
    return rows;
}
} // namespace

QString repeatedPointFailure(const Competition& competition, int route)
{
    return repeatedPointFailure(rowsOf(competition, route));
}

QString routeCheckFailure(const Competition& competition, int route)
{
    return routeCheckFailure(rowsOf(competition, route));
}

bool checkRoute(const Competition& competition, int route, UserDialogs& dialogs)
{
    // An empty failure means the route passes, and no dialog is shown.
    const QString failure = routeCheckFailure(competition, route);
    if (failure.isEmpty())
        return true;
    dialogs.warning(
        QStringLiteral("The route %1\n\n%2\n\nThe route will not be calculated.").arg(routeWord(route), failure));
    return false;
}

} // namespace rd
