#include "course/landing_rows.h"

#include <algorithm>

namespace rd {

namespace {

constexpr int kLanding = 8;
constexpr int kTakeOff = 1;
constexpr int kFinish = 5;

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
    const int row = competition.insertRow(TableId::Trat).row;
    if (row < 0)
        return;
    const auto set = [&](const char* field, const QVariant& value) {
        competition.setField(TableId::Trat, row, QString::fromLatin1(field), value);
    };
    set("CisEt", route);
    set("CisUs", leg);
    set("CisMi", kLanding);
    set("Misto", QStringLiteral("LND"));
    set("Latit", landingLatitude(takeOff.Latit));
    set("Long", landingLongitude(takeOff.Long));
    set("VyskaTP", 0);
    set("ZadanaVyskaMin", 0);
    set("ZadanaVyskaMax", 99999);
    set("AzimBr", 0);
    set("DelkaUsMap", 0.0);
    set("LatitKruz", 0.0);
    set("LongKruz", 0.0);
    set("CircInt", 0);
    set("TaG", false);
    set("MerenyCP", true);
}

} // namespace

void completeLandingRows(Competition& competition, int route, UserDialogs& dialogs)
{
    const bool importingBefore = competition.importingCourse;
    competition.importingCourse = true;

    std::vector<int> rows = competition.courseRowsOf(route);
    if (rows.size() > 4) {
        std::vector<int> stale;
        for (int row : rows) {
            const int place = competition.trat[row].CisMi;
            if (place == kLanding || place < 1 || place > kLanding)
                stale.push_back(row);
        }
        std::sort(stale.rbegin(), stale.rend());
        for (int row : stale)
            competition.deleteRow(TableId::Trat, row);

        rows = competition.courseRowsOf(route);
        if (rows.empty() || competition.trat[rows.back()].CisMi != kFinish) {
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
    competition.importingCourse = importingBefore;
}

} // namespace rd
