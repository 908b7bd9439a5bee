/*
 * Rebuilds the landing rows of one route in the competition's course table. completeLandingRows
 * works only on routes of more than four rows. It deletes the rows whose place is the landing kind
 * or lies outside the take-off to landing range, then checks that the route now ends on FP. If it
 * does, it appends one computed landing row per take-off row through appendLandingRow, 2 degrees
 * north and east of that take-off, with the two position helpers keeping the point in range.
 */
#include "course/landing_rows.h"
#include "data/routes.h"

#include <algorithm>

namespace rd {

namespace {

// Where the table's range would refuse it, the offset point is pulled back in.
double landingLatitude(double takeOffLatitude)
{
    // Capped at 85: a take-off at 84.5 gives 85.0, and one at 50.1 gives 52.1.
    return std::min(takeOffLatitude + 2.0, 85.0);
}

double landingLongitude(double takeOffLongitude)
{
    // Past 179.999999 the value wraps by 360: a take-off at 179.0 gives 181.0, which is stored as
    // -179.0.
    const double longitude = takeOffLongitude + 2.0;
    return longitude > 179.999999 ? longitude - 360.0 : longitude;
}

void appendLandingRow(Competition& competition, int route, int leg, const CourseRecord& takeOff)
{
    auto& course = competition.trat;
    const int row = course.insertRow().row;
    // A negative row means no row was inserted, so nothing is set.
    if (row < 0)
        return;
    using namespace cdsTrat;
    // Every column is set, so nothing of the take-off row is carried over but its shifted
    // position; the altitude limits, azimuth, leg length and arc fields are reset.
    course.setComputed(row, CisEt, route);
    course.setComputed(row, CisUs, leg);
    course.setComputed(row, CisMi, kLandingPoint);
    course.setComputed(row, Misto, QStringLiteral("LND"));
    course.setComputed(row, Latit, landingLatitude(takeOff.Latit));
    course.setComputed(row, Long, landingLongitude(takeOff.Long));
    course.setComputed(row, VyskaTP, 0);
    course.setComputed(row, ZadanaVyskaMin, 0);
    course.setComputed(row, ZadanaVyskaMax, 99999);
    course.setComputed(row, AzimBr, 0);
    course.setComputed(row, DelkaUsMap, 0.0);
    course.setComputed(row, LatitKruz, 0.0);
    course.setComputed(row, LongKruz, 0.0);
    course.setComputed(row, CircInt, 0);
    course.setComputed(row, TaG, false);
    course.setComputed(row, MerenyCP, true);
}

} // namespace

void completeLandingRows(Competition& competition, int route, UserDialogs& dialogs)
{
    // Held until the function returns, around every deletion and insertion below.
    ImportingCourse importing(competition);

    std::vector<int> rows = competition.courseRowsOf(route);
    // Routes of four rows or fewer are left as they are: no row is deleted and no warning is
    // shown.
    if (rows.size() > 4) {
        std::vector<int> stale;
        for (int row : rows) {
            const int place = competition.trat[row].CisMi;
            if (place == kLandingPoint || place < kTakeOff || place > kLandingPoint)
                stale.push_back(row);
        }
        // Deleting from the highest index down keeps each index still in `stale` on the same row,
        // should a deletion shift the rows after it.
        std::sort(stale.rbegin(), stale.rend());
        for (int row : stale)
            competition.trat.deleteRow(row);

        // Read again because the deletions changed the table's indices.
        rows = competition.courseRowsOf(route);
        if (rows.empty() || competition.trat[rows.back()].CisMi != kFinishPoint) {
            dialogs.warning(QStringLiteral("The last point entered must be FP."));
        } else if (rows.size() >= 2) {
            const CourseRecord first = competition.trat[rows[0]];
            const CourseRecord second = competition.trat[rows[1]];
            // The landing rows take the leg after FP's: FP on leg 7 gives landing rows on leg 8.
            const int leg = competition.trat[rows.back()].CisUs + 1;
            // Landing rows are added only when the first two rows are take-offs with a nonzero
            // latitude; otherwise the route gets none and no warning is shown.
            const bool takeOffs =
                first.CisMi == kTakeOff && second.CisMi == kTakeOff && first.Latit != 0 && second.Latit != 0;
            if (takeOffs) {
                appendLandingRow(competition, route, leg, first);
                appendLandingRow(competition, route, leg, second);
            }
        }
    }
}

} // namespace rd
