// The rules that run whenever a table is edited: change flags, heading
// copies, route colours and effective legs. They run as events of the edit
// interface; nothing calls them directly.
#include "data/competition.h"
#include "data/findings.h"

#include "common/day_time.h"

#include <algorithm>

namespace rd {

template <class Record>
void Competition::writeHeading(Table<Record>& table, int row)
{
    HeadingBlock& heading = static_cast<Record*>(table.mutableRow(row))->heading;
    const HeadingBlock wanted{settings.GNazev.left(60), settings.GNazev1.left(60), settings.GNazev2.left(60),
                              settings.GNazev3.left(60)};
    if (heading.Nazev == wanted.Nazev && heading.Nazev1 == wanted.Nazev1 && heading.Nazev2 == wanted.Nazev2
        && heading.Nazev3 == wanted.Nazev3)
        return;
    rememberForRollback(table);
    heading = wanted;
    ++table.m_revision;
    notify({table.id(), row, false});
}

template void Competition::writeHeading(Table<CrewRecord>&, int);
template void Competition::writeHeading(Table<CourseRecord>&, int);

// A point that the evaluator judges by changed after the loggers were read
// (GZmCisUsMiN): the passage times stay, but they are read again.
void Competition::markEvaluationStale(int route)
{
    if (!isRoute(route) || isStale(Stale::Evaluation, route))
        return;
    for (const RouteDetailRecord& r : routeDetails(route).rows())
        if (r.CisMi != kLandingPoint && !isEmptyTime(r.CasA)) {
            markStale(Stale::Evaluation, route);
            return;
        }
}

void Competition::fieldChanged(TableId id, int row, const FieldDef& f)
{
    switch (id) {
    case TableId::Jm:
        // R1: what the route tables copy of a crew.
        if (f.isAnyOf(cdsJm::Jmeno, cdsJm::AK, cdsJm::Typ, cdsJm::Imatr, cdsJm::Dvoji))
            markStale(Stale::RouteCrews);
        // R2: the airspeed enters every timetable and the wind propagation.
        if (f.is(cdsJm::PVR)) {
            markStaleEverywhere(Stale::Timetable);
            writeHeading(jm, row);
            markStaleEverywhere(Stale::Wind);
        }
        // R3: a timing input of one route.
        if (f.isIn(cdsJm::PorStN) || f.isIn(cdsJm::CasStN) || f.isIn(cdsJm::SkupN) || f.isIn(cdsJm::SmerVN)
            || f.isIn(cdsJm::SilaVN) || f.isIn(cdsJm::CasNaVBTN) || f.isIn(cdsJm::CasDoLNDN) || f.isIn(cdsJm::CasTaGN))
            markStale(Stale::Timetable, f.route);
        break;
    case TableId::Trat: {
        using namespace cdsTrat;
        // R4: the geometry of a point.
        if (f.isAnyOf(CisUs, CisMi, Latit, Long, VyskaTP, ZadanaVyskaMin, ZadanaVyskaMax, AzimBr, LatitKruz, LongKruz,
                      CircInt, TaG, DelkaUsMap, TUZMap, Circ)) {
            // A new row takes the current route; a row of a route keeps it,
            // whichever route a command works on, and only its route is stale.
            CourseRecord& r = trat.m_rows[std::size_t(row)];
            if (!importingCourse() && !isRoute(r.CisEt) && isRoute(settings.GCisEt)) {
                rememberForRollback(trat);
                r.CisEt = qint16(settings.GCisEt);
            }
            writeHeading(trat, row);
            markStale(Stale::Course, r.CisEt);
            if (f.isAnyOf(CisUs, CisMi, Latit, Long, ZadanaVyskaMin, ZadanaVyskaMax, AzimBr, LatitKruz, LongKruz,
                          CircInt))
                markEvaluationStale(r.CisEt);
        }
        // R5: the marks that the detail rows copy.
        if (f.isAnyOf(MerenyCP, Pl))
            markStale(Stale::CourseMarks, isRoute(trat[row].CisEt) ? int(trat[row].CisEt) : settings.GCisEt);
        break;
    }
    case TableId::Vitr: {
        using namespace cdsVitr;
        // R8: a wind input of the current route.
        if (f.isAnyOf(Skp, Smer, RychlKT, CasNaVBT, CasDoLND, CasTaG, CasStSkp, CisVed)) {
            WindRecord& r = vitr.m_rows[std::size_t(row)];
            if (!isRoute(r.CisEt) && isRoute(settings.GCisEt)) {
                rememberForRollback(vitr);
                r.CisEt = qint16(settings.GCisEt);
            }
            markStale(Stale::Wind, r.CisEt);
        }
        break;
    }
    case TableId::E1D:
    case TableId::E2D:
    case TableId::E3D:
    case TableId::E4D: {
        // A finding that differs from the evaluator's own is a judge's
        // override, which a new reading keeps; set back to the evaluator's
        // value it is none.
        const std::optional<Finding> finding = findingOfField(f);
        if (!finding)
            break;
        Table<RouteDetailRecord>& details = ed[std::size_t(int(id) - int(TableId::E1D))];
        RouteDetailRecord& r = details.m_rows[std::size_t(row)];
        const qint16 bit = overrideBit(*finding);
        const qint16 marks = effectiveValue(r, *finding) != evaluatorValue(r, *finding) ? qint16(r.spare.Sml2 | bit)
                                                                                        : qint16(r.spare.Sml2 & ~bit);
        if (marks != r.spare.Sml2) {
            rememberForRollback(details);
            r.spare.Sml2 = marks;
            ++details.m_revision;
            notify({id, row, false});
        }
        break;
    }
    default: break;
    }
}

void Competition::rowPosted(TableId id, int row)
{
    if (id == TableId::Trat) {
        // R6: a distance or track measured on the map wins over the computed one.
        CourseRecord& r = trat.m_rows[std::size_t(row)];
        const double length = r.DelkaUsMap > 0 ? r.DelkaUsMap : r.DelkaUs;
        const qint32 track = r.TUZMap < 1 ? r.TUZ : r.TUZMap;
        if (r.DelkaUsOK != length || r.TUZ_OK != track) {
            rememberForRollback(trat);
            r.DelkaUsOK = length;
            r.TUZ_OK = track;
            ++trat.m_revision;
            notify({id, row, false});
        }
    } else if (id == TableId::Jm && m_afterPostDetached == 0 && !m_bulk) {
        // R10: the crew counter.
        PocetZav();
    }
}

bool Competition::newRowAllowed(TableId id, int before, int rowCount) const
{
    switch (id) {
    case TableId::Jm: return !isShowing(ShowingWindow::StartingList);    // R9
    case TableId::Trat: return !isShowing(ShowingWindow::CourseMapGrid); // R7
    case TableId::Vitr: return !isShowing(ShowingWindow::Wind);          // R8
    case TableId::E1D:
    case TableId::E2D:
    case TableId::E3D:
    case TableId::E4D:
        return !isShowing(ShowingWindow::Penalties); // R11
    // R12: the group-correction grid never appends past its last row; the
    // calculation fills the working table freely.
    case TableId::PorSt: return !isShowing(ShowingWindow::GroupCorrection) || (before >= 0 && before < rowCount);
    default: return true;
    }
}

void Competition::newRowDefaults(TableId id, int row)
{
    if (id == TableId::Jm) {
        // R9: a new crew takes no part until its airspeed is entered.
        CrewRecord& crew = jm.m_rows[std::size_t(row)];
        // Above every identity still in use, also one of a deleted crew whose
        // route rows are not emptied yet: a new crew never takes over rows.
        qint32 lastId = 0;
        for (const CrewRecord& other : jm.m_rows)
            lastId = std::max(lastId, crewIdOf(other));
        for (const auto& routeCrews : e)
            for (const RouteCrewRecord& other : routeCrews.rows())
                lastId = std::max(lastId, crewIdOf(other));
        crew.spare.Int1 = lastId + 1;
        crew.PVR = 0;
        crew.Dvoji = false;
        crew.heading = {settings.GNazev.left(60), settings.GNazev1.left(60), settings.GNazev2.left(60),
                        settings.GNazev3.left(60)};
        markStaleEverywhere(Stale::Wind);
    } else if (id == TableId::Trat) {
        // R7
        CourseRecord& r = trat.m_rows[std::size_t(row)];
        r.MerenyCP = true;
        r.Pl = true;
    }
}

void Competition::rowDeleted(TableId id)
{
    if (id == TableId::Jm) {
        // R10; the route tables still hold the crew.
        markStaleEverywhere(Stale::Timetable);
        markStale(Stale::RouteCrews);
        if (m_afterPostDetached == 0 && !m_bulk)
            PocetZav();
    }
    // R4 for a deleted course row: deleteRow raised its route's flag.
}

} // namespace rd
