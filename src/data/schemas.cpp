/*
 * Builds the column layout of every table and its named sort orders. Each make function streams
 * typed field descriptors into a Layout in column order, expanding per-route families and the two
 * landing series. makeSchema then packs that list into a TableSchema and indexes it. The public
 * accessors keep each schema, or the four per-route schemas, in a function-local static built on
 * the first call and returned by reference. The indexes namespace does the same for IndexDef sort
 * orders, whose keys are ascending or descending and hold the address of each field descriptor.
 */
#include "data/schemas.h"

#include "data/table_fields.h"

#include <array>

namespace rd {

namespace {

// Appends the descriptors of typed fields, families and landing series in order.
struct Layout {
    // The position of each descriptor here is its column position in the schema.
    std::vector<FieldDef> fields;

    template <class Record, class T>
    Layout& operator<<(const Field<Record, T>& field)
    {
        fields.push_back(FieldDef::of(field));
        return *this;
    }
    // A family adds one field per route, in the order family.routes holds them.
    template <class Record, class T>
    Layout& operator<<(const Family<Record, T>& family)
    {
        for (const auto& field : family.routes)
            *this << field;
        return *this;
    }
};

// index() runs after the fields are moved in, so it sees the complete list; the result and
// start-order tables pass an empty file name.
TableSchema makeSchema(const char* name, QString fileName, Layout layout)
{
    TableSchema schema;
    schema.name = QString::fromLatin1(name);
    schema.fileName = std::move(fileName);
    schema.fields = std::move(layout.fields);
    schema.index();
    return schema;
}

// The four heading columns, in the same order in every table that carries them.
#define RD_HEADING_OF(ns) ns::Nazev << ns::Nazev1 << ns::Nazev2 << ns::Nazev3
// The ten spare columns B1 to Str2, which end the crew, course, wind, route crew and route detail
// layouts.
#define RD_SPARE_OF(ns)                                                                                                \
    ns::B1 << ns::B2 << ns::Int1 << ns::Int2 << ns::Sml1 << ns::Sml2 << ns::F1 << ns::F2 << ns::Str1 << ns::Str2

TableSchema makeCrewSchema()
{
    using namespace cdsJm;
    Layout l;
    l << PocetZav << Jmeno << AK << Typ << Imatr << PVR << PorStN << CasStN << SkupN << SmerVN << SilaVN << CasNaVBTN
      << CasDoLNDN << CasTaGN << PorSt << CasSt << CasPrip << Skup << RD_HEADING_OF(cdsJm) << TimeFaN << Vyb << Dvoji
      << ClrEt << Direct << Judge << JudDir << RD_SPARE_OF(cdsJm);
    return makeSchema("cdsJm", QStringLiteral("7NamesR.dat"), std::move(l));
}

TableSchema makeCourseSchema()
{
    using namespace cdsTrat;
    Layout l;
    l << CisEt << PorSt << CisUs << CisMi << Misto << Latit << Long << VyskaTP << VyskaTPPrint << ZadanaVyskaMin
      << ZadanaVyskaMinPrint << ZadanaVyskaMax << ZadanaVyskaMaxPrint << AzimBr << LatitKruz << LongKruz << CircInt
      << TaG << MerenyCP << Pl << DelkaUs << DelkaUsMap << TUZ << TUZMap << CasNaUs << CasNaCP << SumDelkaUsDoCP
      << CasNaLND << KM << TR << SumNM << DelkaUsOK << TUZ_OK << CasSPv << CasProTaG << SirBrLetExt << Pozn << Dvoji
      << RD_HEADING_OF(cdsTrat) << Direct << Judge << JudDir << Circ << RD_SPARE_OF(cdsTrat);
    return makeSchema("cdsTrat", QStringLiteral("7TratR.dat"), std::move(l));
}

TableSchema makeWindSchema()
{
    using namespace cdsVitr;
    Layout l;
    l << CisEt << Skp << Smer << RychlKT << CasNaVBT << CasDoLND << CasTaG << CasStSkp << CisVed << Dvoji << Direct
      << Judge << JudDir << RD_HEADING_OF(cdsVitr) << RD_SPARE_OF(cdsVitr);
    return makeSchema("cdsVitr", QStringLiteral("7VitrR.dat"), std::move(l));
}

TableSchema makeRouteCrewSchema(int route)
{
    using namespace cdsE;
    Layout l;
    l << CisEt << PorSt << Skp << Jmeno << AK << Typ << Imatr << PVR << TrEr << CisUsTrEr << SmerVetru << SmerVetruPrint
      << RychlVetru << RD_HEADING_OF(cdsE) << JmLet << ColorEt << Dekl << CasDoLnd << TrbTP << STrbTP << TrbVyskaMin
      << STrbVyskaMin << TrbVyskaMax << STrbVyskaMax << STrbVysky << TrbKrouzeni << STrbKrouzeni << TrbFotoCP
      << TrbFotoTrat << TrbZn << STrbObj << TrbObalka << TrbNeInstr << TrbNeMonitor << TrbSafety << STrbOst;
    // Two landing series follow each other: an area letter, TrbLndMetry, kLandingItems pairs of
    // TrbLndB and TrbLnd, then the sum STrbLnd. Series 2 therefore starts right after STrbLnd(1).
    for (int landing = 1; landing <= 2; ++landing) {
        l << AreaLetter(landing) << TrbLndMetry(landing);
        for (int item = 1; item <= kLandingItems; ++item)
            l << TrbLndB(landing, item) << TrbLnd(landing, item);
        l << STrbLnd(landing);
    }
    l << STrbLndCelk << TrbCelk << Umist << Tisk << Vyber << Dvoji << Direct << Judge << JudDir << RD_SPARE_OF(cdsE);
    // Route 3 gives the table cdsE3 and the file 7E3R.dat; the name goes through Latin-1 bytes
    // because makeSchema takes a char pointer, and that temporary lives until the call returns.
    return makeSchema(QStringLiteral("cdsE%1").arg(route).toLatin1().constData(),
                      QStringLiteral("7E%1R.dat").arg(route), std::move(l));
}

TableSchema makeRouteDetailSchema(int route)
{
    using namespace cdsED;
    Layout l;
    l << CisEt << PorSt << CisMi << CisUs << Mi << KlicCis6 << AzimBr << TaG << MerenyCP << Pl << CasV << CasA
      << VyskaTP << VyskaTPPrint << ZadanaVyskaMin << ZadanaVyskaMinPrint << ZadanaVyskaMax << ZadanaVyskaMaxPrint << Kr
      << TrbKr << VyskaMin << VyskaMax << TrbVyskaMin << TrbVyskaMax << TrbTP << DelkaUsOK << TUZ_OK << CasNaUs
      << CasNaCP << CasNaCPZero << SumDelkaUsDoCP << KM << TR << CasSt << CasSPv << CasNaVBT << CasDoLnd << CasLndV
      << SumNM << Dvoji << RD_SPARE_OF(cdsED);
    // Route 3 gives the table cdsE3D and the file 7E3DR.dat.
    return makeSchema(QStringLiteral("cdsE%1D").arg(route).toLatin1().constData(),
                      QStringLiteral("7E%1DR.dat").arg(route), std::move(l));
}

TableSchema makeResultSchema()
{
    using namespace cdsVys;
    Layout l;
    l << Umist << Pocet << Jmeno << AK << Typ << Imatr << PVR << RD_HEADING_OF(cdsVys);
    // Each route adds a block of the same columns, ETP(route) to ETrbPrint(route), and the four
    // blocks come before the sum columns.
    for (int route = 1; route <= kRouteCount; ++route) {
        l << ETP(route) << EKr(route);
        // Route 2 keeps its observation column before the altitude column.
        if (route == 2)
            l << EObj(route) << EVys(route);
        else
            l << EVys(route) << EObj(route);
        l << EOst(route) << ELnd1(route) << ELnd2(route) << ELnd(route) << ELndPom(route) << ETrb(route)
          << ETrbPrint(route);
    }
    l << STP << SKr << SVys << SObj << SOst << SLnd << SLndPruchodN << SumTrb << Team << SumTrbTeam << TiskSumTrbDr
      << Dvoji << Direct << Judge << JudDir;
    return makeSchema("cdsVys", QString(), std::move(l));
}

TableSchema makeStartOrderSchema()
{
    using namespace cdsPorSt;
    Layout l;
    l << Jmeno << AK << Typ << Imatr << PVR << PorSt << PorStPom << Strid << Skup << TimeF << CasSt << CasTaG;
    return makeSchema("cdsPorSt", QString(), std::move(l));
}

TableSchema makeReviewMarkSchema()
{
    using namespace cdsRev;
    Layout l;
    l << Route << CrewId << Point << PointName << Kind << Value << State << Note << MarkedAt;
    return makeSchema("cdsRev", QStringLiteral("7ReviewR.dat"), std::move(l));
}

// Element 0 is route 1: the braced list calls make(1) to make(4) from left to right, and the
// accessors read it at route - 1.
std::array<TableSchema, kRouteCount> perRoute(TableSchema (*make)(int))
{
    return {make(1), make(2), make(3), make(4)};
}

} // namespace

const TableSchema& crewSchema()
{
    // Built on the first call, once even when first calls run concurrently; every later call
    // returns the same object.
    static const TableSchema s = makeCrewSchema();
    return s;
}
const TableSchema& courseSchema()
{
    static const TableSchema s = makeCourseSchema();
    return s;
}
const TableSchema& windSchema()
{
    static const TableSchema s = makeWindSchema();
    return s;
}
const TableSchema& routeCrewSchema(int route)
{
    static const auto schemas = perRoute(makeRouteCrewSchema);
    // std::array::at throws std::out_of_range for a route outside 1..4, for example 0, instead of
    // reading past the array.
    return schemas.at(std::size_t(route - 1));
}

const TableSchema& routeDetailSchema(int route)
{
    static const auto schemas = perRoute(makeRouteDetailSchema);
    return schemas.at(std::size_t(route - 1));
}
const TableSchema& resultSchema()
{
    static const TableSchema s = makeResultSchema();
    return s;
}
const TableSchema& startOrderSchema()
{
    static const TableSchema s = makeStartOrderSchema();
    return s;
}
const TableSchema& reviewMarkSchema()
{
    static const TableSchema s = makeReviewMarkSchema();
    return s;
}

namespace indexes {

namespace {

// The key holds the field's address and a descending flag, false here, so the field must outlive
// the index.
template <class Record, class T>
IndexDef::Key asc(const Field<Record, T>& field)
{
    return {&field, false};
}
template <class Record, class T>
IndexDef::Key desc(const Field<Record, T>& field)
{
    return {&field, true};
}

// Four indexes, one per route, built by `make(route)`.
template <class Make>
const IndexDef& perRouteIndex(int route, Make make)
{
    // Each caller passes its own lambda type, so each instantiation has its own static array and
    // cdsJmFP and routeCrewResults never share one. make is used only while the first call builds
    // the array.
    static const std::array<IndexDef, kRouteCount> all = [&] {
        std::array<IndexDef, kRouteCount> result;
        for (int r = 1; r <= kRouteCount; ++r)
            result[std::size_t(r - 1)] = make(r);
        return result;
    }();
    return all.at(std::size_t(route - 1));
}

} // namespace

// Defines an accessor whose index name is the function's own name, for example "cdsJmPVR", with
// the given keys in sort order.
#define INDEX(fn, ...)                                                                                                 \
    const IndexDef& fn()                                                                                               \
    {                                                                                                                  \
        static const IndexDef index{QStringLiteral(#fn), {__VA_ARGS__}};                                               \
        return index;                                                                                                  \
    }

// Higher PVR first; ties are ordered by Imatr, then by AK.
INDEX(cdsJmPVR, desc(cdsJm::PVR), asc(cdsJm::Imatr), asc(cdsJm::AK))
INDEX(cdsJmPVRJm, desc(cdsJm::PVR), asc(cdsJm::Jmeno))
INDEX(courseDefault, asc(cdsTrat::CisEt), asc(cdsTrat::CisUs), asc(cdsTrat::CisMi), asc(cdsTrat::Misto))
INDEX(windDefault, asc(cdsVitr::CisEt), asc(cdsVitr::Skp))
INDEX(routeCrewDefault, asc(cdsE::PorSt))
INDEX(routeDetailDefault, asc(cdsED::PorSt), asc(cdsED::CisUs), asc(cdsED::CisMi), asc(cdsED::Mi), asc(cdsED::KlicCis6))
INDEX(cdsVysIndex, asc(cdsVys::SumTrb), desc(cdsVys::PVR), asc(cdsVys::STP))
INDEX(cdsVysIndexLnd, asc(cdsVys::SLnd), desc(cdsVys::PVR))
INDEX(cdsVysIndexLndWorst, asc(cdsVys::SLnd), desc(cdsVys::PVR), asc(cdsVys::SLndPruchodN(1)),
      asc(cdsVys::SLndPruchodN(2)), asc(cdsVys::SLndPruchodN(3)), asc(cdsVys::SLndPruchodN(4)))
INDEX(porStPVR, desc(cdsPorSt::PVR))
INDEX(porStImatrJmPVR, asc(cdsPorSt::Imatr), asc(cdsPorSt::Jmeno), desc(cdsPorSt::PVR))
INDEX(porStStridImatrPVR, desc(cdsPorSt::Strid), desc(cdsPorSt::PVR), asc(cdsPorSt::Imatr))
INDEX(porStSkupPVRImatr, asc(cdsPorSt::Skup), desc(cdsPorSt::PVR), asc(cdsPorSt::Imatr))

const IndexDef& cdsJmFP(int route)
{
    // Route r sorts by that route's SkupN(r) ascending, then by PVR descending; the indexes are
    // named cdsJmFP1 to cdsJmFP4.
    return perRouteIndex(route, [](int r) {
        return IndexDef{QStringLiteral("cdsJmFP%1").arg(r), {asc(cdsJm::SkupN(r)), desc(cdsJm::PVR)}};
    });
}

const IndexDef& routeCrewResults(int route)
{
    // Route r's crews sort by lowest TrbCelk, then higher PVR, then lower STrbTP; the indexes are
    // named cdsE1IndexVys to cdsE4IndexVys.
    return perRouteIndex(route, [](int r) {
        return IndexDef{QStringLiteral("cdsE%1IndexVys").arg(r),
                        {asc(cdsE::TrbCelk), desc(cdsE::PVR), asc(cdsE::STrbTP)}};
    });
}

} // namespace indexes

} // namespace rd
