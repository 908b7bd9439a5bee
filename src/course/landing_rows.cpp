#include "course/landing_rows.h"
#include "data/routes.h"

#include <algorithm>

namespace rd {

namespace {

// Where the table's range would refuse it, the offset point is pulled back in.
double landingLatitude(double takeOffLatitude)
{
    return std::min(takeOffLatitude + 2.0, 85.0);
}

double landingLongitude(double takeOffLongitude)
{
    const double longitude = takeOffLongitude + 2.0;
    return longitude > 179.999999 ? longitude - 360.0 : longitude;
}

void appendLandingRow(Competition& competition, int route, int leg, const CourseRecord& takeOff)
{
    auto& course = competition.trat;
    const int row = course.insertRow().row;
    if (row < 0)
        return;
    using namespace cdsTrat;
    course.set(row, CisEt, route);
    course.set(row, CisUs, leg);
    course.set(row, CisMi, kLandingPoint);
    course.set(row, Misto, QStringLiteral("LND"));
    course.set(row, Latit, landingLatitude(takeOff.Latit));
    course.set(row, Long, landingLongitude(takeOff.Long));
    course.set(row, VyskaTP, 0);
    course.set(row, ZadanaVyskaMin, 0);
    course.set(row, ZadanaVyskaMax, 99999);
    course.set(row, AzimBr, 0);
    course.set(row, DelkaUsMap, 0.0);
    course.set(row, LatitKruz, 0.0);
    course.set(row, LongKruz, 0.0);
    course.set(row, CircInt, 0);
    course.set(row, TaG, false);
    course.set(row, MerenyCP, true);
}

} // namespace

void completeLandingRows(Competition& competition, int route, UserDialogs& dialogs)
{
    ImportingCourse importing(competition);

    std::vector<int> rows = competition.courseRowsOf(route);
    if (rows.size() > 4) {
        std::vector<int> stale;
        for (int row : rows) {
            const int place = competition.trat[row].CisMi;
            if (place == kLandingPoint || place < kTakeOff || place > kLandingPoint)
                stale.push_back(row);
        }
        std::sort(stale.rbegin(), stale.rend());
        for (int row : stale)
            competition.trat.deleteRow(row);

        rows = competition.courseRowsOf(route);
        if (rows.empty() || competition.trat[rows.back()].CisMi != kFinishPoint) {
            dialogs.warning(QStringLiteral("The last point entered must be FP."));
        } else if (rows.size() >= 2) {
            const CourseRecord first = competition.trat[rows[0]];
            const CourseRecord second = competition.trat[rows[1]];
            const int leg = competition.trat[rows.back()].CisUs + 1;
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
