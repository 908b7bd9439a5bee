// The rules that run whenever a table is edited: change flags, heading
// copies, route colours and effective legs.
#include "data/competition.h"
#include "data/table_file.h"

#include <QDir>
#include <QSet>

namespace rd {

namespace {

// The timing inputs of one route: field name without the route digit.
const QSet<QString> kCrewTimingFields = {
    QStringLiteral("PorSt"), QStringLiteral("CasSt"),    QStringLiteral("Skup"),     QStringLiteral("SmerV"),
    QStringLiteral("SilaV"), QStringLiteral("CasNaVBT"), QStringLiteral("CasDoLND"), QStringLiteral("CasTaG")};

const QSet<QString> kCrewIdentityFields = {QStringLiteral("Jmeno"), QStringLiteral("AK"), QStringLiteral("Typ"),
                                           QStringLiteral("Imatr"), QStringLiteral("Dvoji")};

const QSet<QString> kCourseGeometryFields = {
    QStringLiteral("CisUs"),          QStringLiteral("CisMi"),   QStringLiteral("Latit"),
    QStringLiteral("Long"),           QStringLiteral("VyskaTP"), QStringLiteral("ZadanaVyskaMin"),
    QStringLiteral("ZadanaVyskaMax"), QStringLiteral("AzimBr"),  QStringLiteral("LatitKruz"),
    QStringLiteral("LongKruz"),       QStringLiteral("CircInt"), QStringLiteral("TaG"),
    QStringLiteral("DelkaUsMap"),     QStringLiteral("TUZMap"),  QStringLiteral("Circ")};

const QSet<QString> kWindFields = {QStringLiteral("Skp"),      QStringLiteral("Smer"),     QStringLiteral("RychlKT"),
                                   QStringLiteral("CasNaVBT"), QStringLiteral("CasDoLND"), QStringLiteral("CasTaG"),
                                   QStringLiteral("CasStSkp"), QStringLiteral("CisVed")};

// "CasSt3" -> route 3 of family "CasSt"; 0 when the name is no route field.
int routeOfFamilyField(const QString& field, QString* family)
{
    if (field.size() < 2)
        return 0;
    const QChar last = field.back();
    if (last < QLatin1Char('1') || last > QLatin1Char('4'))
        return 0;
    *family = field.left(field.size() - 1);
    return last.digitValue();
}

} // namespace

QString Competition::setField(TableId id, int row, const QString& field, const QVariant& value)
{
    TableBase& t = table(id);
    const FieldDef& def = t.schema().field(field);
    const QString refusal = def.refusal(value);
    if (!refusal.isEmpty())
        return refusal;
    const bool changed = def.get(t.rowData(row)) != value;
    def.set(t.rowData(row), value);
    switch (id) {
    case TableId::Jm:
        if (changed)
            crewFieldChanged(row, field);
        break;
    case TableId::Trat:
        if (changed)
            courseFieldChanged(row, field);
        trat[row].updateEffectiveLeg();
        break;
    case TableId::Vitr:
        if (changed)
            windFieldChanged(row, field);
        break;
    default: break;
    }
    return {};
}

void Competition::crewFieldChanged(int row, const QString& field)
{
    if (kCrewIdentityFields.contains(field))
        settings.GZmJmDoEx = true;
    if (field == QLatin1String("PVR")) {
        raiseAll(settings.GZmCasy);
        applyHeading(jm[row].heading);
        raiseAll(settings.GZmVitr);
        PocetZav();
        return;
    }
    QString family;
    const int route = routeOfFamilyField(field, &family);
    if (route > 0 && kCrewTimingFields.contains(family))
        raiseFlag(settings.GZmCasy, route);
}

void Competition::courseFieldChanged(int row, const QString& field)
{
    const int route = settings.GCisEt;
    if (kCourseGeometryFields.contains(field)) {
        if (!importingCourse)
            trat[row].CisEt = qint16(route);
        applyHeading(trat[row].heading);
        if (route >= 1 && route <= kRouteCount)
            raiseFlag(settings.GZmTr, route);
    } else if (field == QLatin1String("MerenyCP") || field == QLatin1String("Pl")) {
        if (route >= 1 && route <= kRouteCount)
            raiseFlag(settings.GZmTrPl, route);
    }
}

void Competition::windFieldChanged(int row, const QString& field)
{
    if (!kWindFields.contains(field))
        return;
    const int route = settings.GCisEt;
    vitr[row].CisEt = qint16(route);
    if (route >= 1 && route <= kRouteCount)
        raiseFlag(settings.GZmVitr, route);
}

Competition::InsertResult Competition::insertRow(TableId id, int before)
{
    InsertResult result;
    TableBase& t = table(id);
    switch (id) {
    case TableId::Jm:
        if (showing.startingList)
            return result;
        break;
    case TableId::Trat:
        if (showing.courseMapGrid)
            return result;
        break;
    case TableId::Vitr:
        if (showing.wind)
            return result;
        break;
    case TableId::E1D:
    case TableId::E2D:
    case TableId::E3D:
    case TableId::E4D:
        if (showing.penalties)
            return result;
        break;
    case TableId::PorSt:
        // The list may not grow past its last row.
        if (before < 0 || before >= t.rowCount())
            return result;
        break;
    default: break;
    }

    // An insertion that the user abandons must never lose the earlier rows.
    if ((id == TableId::Jm || id == TableId::Trat || id == TableId::Vitr) && !cdsChybi && !dir.isEmpty())
        writeTableFile(t, QDir(dir).filePath(t.schema().fileName), &result.saveError);

    const int count = t.rowCount();
    const int at = (before < 0 || before > count) ? count : before;
    t.insertDefaultRow(at);
    if (id == TableId::Jm) {
        // A new crew takes no part until its airspeed is entered.
        CrewRecord& crew = jm[at];
        crew.PVR = 0;
        crew.Dvoji = false;
        applyHeading(crew.heading);
        raiseAll(settings.GZmVitr);
    } else if (id == TableId::Trat) {
        trat[at].MerenyCP = true;
        trat[at].Pl = true;
    }
    result.row = at;
    return result;
}

void Competition::deleteRow(TableId id, int row)
{
    table(id).removeRow(row);
    if (id == TableId::Jm) {
        raiseAll(settings.GZmCasy);
        PocetZav();
    } else if (id == TableId::Trat && settings.GCisEt >= 1 && settings.GCisEt <= kRouteCount) {
        raiseFlag(settings.GZmTr, settings.GCisEt);
    }
}

} // namespace rd
