/*
 * Rules the course grid applies while a route's rows are edited: names from the place type
 * (CisMi), refusal texts for entries, inserting and emptying a route, and default fields for T/O
 * and finish rows. Every stored change goes through c.trat.setComputed with a cdsTrat field; a
 * refusal is empty when the entry is accepted.
 */
#include "course/course_editing.h"
#include "data/routes.h"
#include "data/table_fields.h"

#include <algorithm>

namespace rd {

bool hasIntermediatePoints(const Competition& competition, int route)
{
    for (int row : competition.courseRowsOf(route))
        if (competition.trat[row].CisMi == kInterFinish || competition.trat[row].CisMi == kInterStart)
            return true;
    return false;
}

// T/O and SP get leg number 0; iFP and iSP are named only with two landings; a TP takes "TP" and
// its leg number as two digits, 7 giving "TP 07", unless two landings and intermediate points are
// both in use.
NamingOutcome nameFromPlaceType(Competition& c, int row, bool twoLandings, bool intermediatePoints)
{
    NamingOutcome outcome;
    const CourseRecord& r = c.trat[row];
    const auto name = [&](const QString& text) {
        c.trat.setComputed(row, cdsTrat::Misto, text);
        outcome.named = true;
    };
    switch (r.CisMi) {
    case kTakeOff:
    case kStartPoint:
        c.trat.setComputed(row, cdsTrat::CisUs, 0);
        name(r.CisMi == kTakeOff ? QStringLiteral("T/O") : QStringLiteral("SP"));
        break;
    case kFinishPoint: name(QStringLiteral("FP")); break;
    case kInterFinish:
    case kInterStart:
        if (twoLandings)
            name(r.CisMi == kInterFinish ? QStringLiteral("iFP") : QStringLiteral("iSP"));
        break;
    case kTurnPoint:
        if (!twoLandings || !intermediatePoints) {
            name(QStringLiteral("TP %1").arg(r.CisUs, 2, 10, QLatin1Char('0')));
        } else {
            // Here a name under four characters becomes "TP", named stays false, and editWithSpace
            // is set when the row's name reads just "TP".
            if (r.Misto.size() < 4)
                c.trat.setComputed(row, cdsTrat::Misto, QStringLiteral("TP"));
            outcome.editWithSpace = r.Misto == QLatin1String("TP");
        }
        break;
    default: break;
    }
    return outcome;
}

QString placeTypeRefusal(int placeType, bool twoLandings)
{
    // Checks run in order: below 1, then 6 or 7 without two landings, then 3 or above 7; 3 thus
    // gets the last text.
    if (placeType < 1)
        return QStringLiteral("Input the correct number in the 'Place type'!");
    if (!twoLandings && (placeType == 6 || placeType == 7))
        return QStringLiteral("If two landings are not allowed, this place type cannot be specified for iFP and iSP.");
    if (placeType == 3 || placeType > 7)
        return QStringLiteral("It is not valid value in RallyDesk!");
    return {};
}

QString legTypeRefusal(int legType)
{
    if (legType < 0 || legType > 2)
        return QStringLiteral("Input the correct number in the 'Leg Type'!");
    return {};
}

QString latitudeEntryRefusal(const CourseRecord& row)
{
    // Place types numbered above kStartPoint need a positive leg number; kStartPoint itself passes
    // with 0, the number nameFromPlaceType gives it.
    if (row.CisMi > kStartPoint && row.CisUs <= 0)
        return QStringLiteral("Input the correct number in the 'Leg No.'!");
    return {};
}

InsertResult insertCourseRow(Competition& c, int route)
{
    const InsertResult inserted = c.trat.insertRow();
    // A failed insert (row below 0) comes back unchanged, with nothing set or marked stale.
    if (inserted.row < 0)
        return inserted;
    c.trat.setComputed(inserted.row, cdsTrat::CisEt, route);
    // 99999 stands for no upper limit; fillPrintableAltitudes prints nothing for it.
    c.trat.setComputed(inserted.row, cdsTrat::ZadanaVyskaMax, 99999);
    c.markStale(Stale::Course, route);
    return inserted;
}

void altitudeEntryDefaults(Competition& c, int row)
{
    if (c.trat[row].ZadanaVyskaMax == 0)
        c.trat.setComputed(row, cdsTrat::ZadanaVyskaMax, 99999);
}

namespace {

// The fields a T/O row takes by default, named once for the grid and for
// rows not stored yet.
template <class Apply>
void forTakeOffDefaults(Apply&& apply)
{
    apply(cdsTrat::VyskaTP, 0);
    apply(cdsTrat::ZadanaVyskaMin, 0);
    apply(cdsTrat::ZadanaVyskaMax, 99999);
    apply(cdsTrat::LatitKruz, 0.0);
    apply(cdsTrat::LongKruz, 0.0);
    apply(cdsTrat::CircInt, 0);
    apply(cdsTrat::MerenyCP, true);
    apply(cdsTrat::Pl, true);
}

} // namespace

bool takeOffRowDefaults(Competition& c, int row)
{
    if (c.trat[row].CisMi != kTakeOff)
        return false;
    forTakeOffDefaults([&](const auto& field, auto value) { c.trat.setComputed(row, field, value); });
    return true;
}

void applyTakeOffDefaults(CourseRecord& row)
{
    forTakeOffDefaults([&](const auto& field, auto value) {
        // Writes the record directly; the cast converts each literal to the field's value_type, so
        // the int 0 suits a double field.
        field.member(row) = static_cast<typename std::remove_cvref_t<decltype(field)>::value_type>(value);
    });
}

bool finishRowDefaults(Competition& c, int row)
{
    if (c.trat[row].CisMi != kFinishPoint && c.trat[row].CisMi != kInterFinish)
        return false;
    c.trat.setComputed(row, cdsTrat::ZadanaVyskaMin, 0);
    c.trat.setComputed(row, cdsTrat::ZadanaVyskaMax, 99999);
    c.trat.setComputed(row, cdsTrat::CircInt, 0);
    return true;
}

void emptyRoute(Competition& c, int route)
{
    std::vector<int> rows = c.courseRowsOf(route);
    // Deleting from the highest index down leaves each lower index still to delete where it was,
    // even when deleteRow closes the gap.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
        c.trat.deleteRow(row);
}

void fillPrintableAltitudes(Competition& c, int route)
{
    for (int row : c.courseRowsOf(route)) {
        const CourseRecord& r = c.trat[row];
        // Only SP and TP print limits; 0 and 99999 print empty, so a TP limited to 500..99999
        // prints "500" and nothing.
        const bool limited = r.CisMi == kStartPoint || r.CisMi == kTurnPoint;
        c.trat.setComputed(row, cdsTrat::ZadanaVyskaMinPrint,
                           limited && r.ZadanaVyskaMin != 0 ? QString::number(r.ZadanaVyskaMin) : QString());
        c.trat.setComputed(row, cdsTrat::ZadanaVyskaMaxPrint,
                           limited && r.ZadanaVyskaMax != 99999 ? QString::number(r.ZadanaVyskaMax) : QString());
    }
}

} // namespace rd
