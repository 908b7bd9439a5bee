#include "course/course_editing.h"

#include <algorithm>

namespace rd {

namespace {

void set(Competition& c, int row, const char* field, const QVariant& value)
{
    c.setField(TableId::Trat, row, QString::fromLatin1(field), value);
}

} // namespace

bool hasIntermediatePoints(const Competition& competition, int route)
{
    for (int row : competition.courseRowsOf(route))
        if (competition.trat[row].CisMi == 6 || competition.trat[row].CisMi == 7)
            return true;
    return false;
}

NamingOutcome nameFromPlaceType(Competition& c, int row, bool twoLandings, bool intermediatePoints)
{
    NamingOutcome outcome;
    const CourseRecord& r = c.trat[row];
    const auto name = [&](const QString& text) {
        set(c, row, "Misto", text);
        outcome.named = true;
    };
    switch (r.CisMi) {
    case 1:
    case 2:
        set(c, row, "CisUs", 0);
        name(r.CisMi == 1 ? QStringLiteral("T/O") : QStringLiteral("SP"));
        break;
    case 5: name(QStringLiteral("FP")); break;
    case 6:
    case 7:
        if (twoLandings)
            name(r.CisMi == 6 ? QStringLiteral("iFP") : QStringLiteral("iSP"));
        break;
    case 4:
        if (!twoLandings || !intermediatePoints) {
            name(QStringLiteral("TP %1").arg(r.CisUs, 2, 10, QLatin1Char('0')));
        } else {
            if (r.Misto.size() < 4)
                set(c, row, "Misto", QStringLiteral("TP"));
            outcome.editWithSpace = r.Misto == QLatin1String("TP");
        }
        break;
    default: break;
    }
    return outcome;
}

QString placeTypeRefusal(int placeType, bool twoLandings)
{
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
    if (row.CisMi > 2 && row.CisUs <= 0)
        return QStringLiteral("Input the correct number in the 'Leg No.'!");
    return {};
}

void altitudeEntryDefaults(Competition& c, int row, const QString& field)
{
    const CourseRecord& r = c.trat[row];
    if (field == QLatin1String("ZadanaVyskaMax")) {
        if (r.ZadanaVyskaMax == 0)
            set(c, row, "ZadanaVyskaMax", 99999);
    }
    // Empty integer cells already hold 0 here.
}

bool takeOffRowDefaults(Competition& c, int row)
{
    if (c.trat[row].CisMi != 1)
        return false;
    set(c, row, "VyskaTP", 0);
    set(c, row, "ZadanaVyskaMin", 0);
    set(c, row, "ZadanaVyskaMax", 99999);
    set(c, row, "LatitKruz", 0.0);
    set(c, row, "LongKruz", 0.0);
    set(c, row, "CircInt", 0);
    set(c, row, "MerenyCP", true);
    set(c, row, "Pl", true);
    return true;
}

bool finishRowDefaults(Competition& c, int row)
{
    if (c.trat[row].CisMi != 5 && c.trat[row].CisMi != 6)
        return false;
    set(c, row, "ZadanaVyskaMin", 0);
    set(c, row, "ZadanaVyskaMax", 99999);
    set(c, row, "CircInt", 0);
    return true;
}

void emptyRoute(Competition& c, int route)
{
    std::vector<int> rows = c.courseRowsOf(route);
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
        c.deleteRow(TableId::Trat, row);
}

void fillPrintableAltitudes(Competition& c, int route)
{
    for (int row : c.courseRowsOf(route)) {
        CourseRecord& r = c.trat[row];
        const bool limited = r.CisMi == 2 || r.CisMi == 4;
        r.ZadanaVyskaMinPrint = limited && r.ZadanaVyskaMin != 0 ? QString::number(r.ZadanaVyskaMin) : QString();
        r.ZadanaVyskaMaxPrint = limited && r.ZadanaVyskaMax != 99999 ? QString::number(r.ZadanaVyskaMax) : QString();
    }
}

} // namespace rd
