#include "data/competition.h"

namespace rd {

namespace {

template <class Record, std::size_t... I>
std::array<Table<Record>, kRouteCount> perRouteTables(const TableSchema& (*schema)(int), std::index_sequence<I...>)
{
    return {Table<Record>(schema(int(I) + 1))...};
}

} // namespace

Competition::Competition()
    : jm(crewSchema()), trat(courseSchema()), vitr(windSchema()),
      e(perRouteTables<RouteCrewRecord>(routeCrewSchema, std::make_index_sequence<kRouteCount>())),
      ed(perRouteTables<RouteDetailRecord>(routeDetailSchema, std::make_index_sequence<kRouteCount>())),
      vys(resultSchema()), porSt(startOrderSchema())
{
}

TableBase& Competition::table(TableId id)
{
    switch (id) {
    case TableId::Jm: return jm;
    case TableId::Trat: return trat;
    case TableId::Vitr: return vitr;
    case TableId::Vys: return vys;
    case TableId::PorSt: return porSt;
    case TableId::E1:
    case TableId::E2:
    case TableId::E3:
    case TableId::E4: return e.at(std::size_t(int(id) - int(TableId::E1)));
    case TableId::E1D:
    case TableId::E2D:
    case TableId::E3D:
    case TableId::E4D: return ed.at(std::size_t(int(id) - int(TableId::E1D)));
    }
    return jm;
}

const TableBase& Competition::table(TableId id) const
{
    return const_cast<Competition*>(this)->table(id);
}

std::array<TableId, 11> Competition::storedTableIds() const
{
    return {TableId::Jm,  TableId::Trat, TableId::Vitr, TableId::E1, TableId::E1D, TableId::E2,
            TableId::E2D, TableId::E3,   TableId::E3D,  TableId::E4, TableId::E4D};
}

std::vector<int> Competition::detailRowsOf(int route, int porSt) const
{
    const auto& details = routeDetails(route);
    std::vector<int> rows;
    for (int i = 0; i < details.rowCount(); ++i)
        if (details[i].PorSt == porSt)
            rows.push_back(i);
    return details.sortedRows(indexes::routeDetailDefault(), rows);
}

std::vector<int> Competition::courseRowsOf(int route) const
{
    std::vector<int> rows;
    for (int i = 0; i < trat.rowCount(); ++i)
        if (trat[i].CisEt == route)
            rows.push_back(i);
    return trat.sortedRows(indexes::courseDefault(), rows);
}

int Competition::PocetZav()
{
    int count = 0;
    for (const CrewRecord& crew : jm.rows)
        if (crew.PVR > 0)
            ++count;
    if (crewCountChanged)
        crewCountChanged(count);
    return count;
}

void Competition::raiseAll(bool (&flags)[kRouteCount])
{
    for (bool& flag : flags)
        flag = true;
}

void Competition::applyHeading(HeadingBlock& heading) const
{
    heading.Nazev = settings.GNazev.left(60);
    heading.Nazev1 = settings.GNazev1.left(60);
    heading.Nazev2 = settings.GNazev2.left(60);
    heading.Nazev3 = settings.GNazev3.left(60);
}

void Competition::copyHeadingsIntoTables()
{
    for (auto& crews : e) {
        for (RouteCrewRecord& row : crews.rows) {
            applyHeading(row.heading);
            row.Dekl = settings.GDekl;
            row.Direct = settings.GDirector.left(20);
            row.Judge = settings.GJudge.left(20);
            row.JudDir = settings.GJury.left(20);
        }
    }
    for (CourseRecord& row : trat.rows)
        applyHeading(row.heading);
    for (CrewRecord& crew : jm.rows) {
        applyHeading(crew.heading);
        crew.Direct = settings.GDirector.left(40);
        crew.Judge = settings.GJudge.left(40);
        crew.JudDir = settings.GJury.left(20);
    }
    settings.GZmJmDoEx = false;
}

} // namespace rd
