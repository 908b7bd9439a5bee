#include "data/schemas.h"

#include "data/records.h"

#include <array>

namespace rd {

namespace {

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

#define MEMBER(expr) [](void* r) -> void* { return &static_cast<REC*>(r)->expr; }
#define FIELD(fname, ftype, expr)                                                                                      \
    FieldDef                                                                                                           \
    {                                                                                                                  \
        QStringLiteral(fname), FieldType::ftype, 0, -kNoLimit, kNoLimit, MEMBER(expr)                                  \
    }
#define RANGED(fname, ftype, lo, hi, expr)                                                                             \
    FieldDef                                                                                                           \
    {                                                                                                                  \
        QStringLiteral(fname), FieldType::ftype, 0, lo, hi, MEMBER(expr)                                               \
    }
#define TEXT(fname, n, expr)                                                                                           \
    FieldDef                                                                                                           \
    {                                                                                                                  \
        QStringLiteral(fname), FieldType::Text, n, -kNoLimit, kNoLimit, MEMBER(expr)                                   \
    }
#define I32(m) FIELD(#m, Int32, m)
#define I16(m) FIELD(#m, Int16, m)
#define DBL(m) FIELD(#m, Double, m)
#define TIME(m) FIELD(#m, Time, m)
#define BOOL(m) FIELD(#m, Boolean, m)
#define TXT(m, n) TEXT(#m, n, m)
// A route family: four fields named name1..name4 over one array member.
#define FAMILY(fname, ftype, m)                                                                                        \
    FIELD(fname "1", ftype, m[0]), FIELD(fname "2", ftype, m[1]), FIELD(fname "3", ftype, m[2]),                       \
        FIELD(fname "4", ftype, m[3])
#define HEADING                                                                                                        \
    TEXT("Nazev", 60, heading.Nazev), TEXT("Nazev1", 60, heading.Nazev1), TEXT("Nazev2", 60, heading.Nazev2),          \
        TEXT("Nazev3", 60, heading.Nazev3)
#define SPARE                                                                                                          \
    BOOL(spare.B1), BOOL(spare.B2), I32(spare.Int1), I32(spare.Int2), I16(spare.Sml1), I16(spare.Sml2), DBL(spare.F1), \
        DBL(spare.F2), TXT(spare.Str1, 40), TXT(spare.Str2, 40)

// Field names of the spare block carry no prefix in the files.
TableSchema withPlainSpareNames(TableSchema schema)
{
    for (FieldDef& f : schema.fields)
        if (f.name.startsWith(QLatin1String("spare.")))
            f.name = f.name.mid(6);
    return schema;
}

#define REC CrewRecord
TableSchema makeCrewSchema()
{
    return withPlainSpareNames({QStringLiteral("cdsJm"),
                                QStringLiteral("7NamesR.dat"),
                                {I32(PocetZav),
                                 TXT(Jmeno, 40),
                                 TXT(AK, 16),
                                 TXT(Typ, 8),
                                 TXT(Imatr, 8),
                                 I32(PVR),
                                 FAMILY("PorSt", Int32, PorStEt),
                                 FAMILY("CasSt", Time, CasStEt),
                                 FAMILY("Skup", Int32, SkupEt),
                                 FAMILY("SmerV", Int32, SmerVEt),
                                 FAMILY("SilaV", Int32, SilaVEt),
                                 FAMILY("CasNaVBT", Time, CasNaVBTEt),
                                 FAMILY("CasDoLND", Time, CasDoLNDEt),
                                 FAMILY("CasTaG", Time, CasTaGEt),
                                 I32(PorSt),
                                 TIME(CasSt),
                                 TIME(CasPrip),
                                 I32(Skup),
                                 HEADING,
                                 FAMILY("TimeFa", Int32, TimeFaEt),
                                 BOOL(Vyb),
                                 BOOL(Dvoji),
                                 TXT(ClrEt, 6),
                                 TXT(Direct, 40),
                                 TXT(Judge, 40),
                                 TXT(JudDir, 20),
                                 SPARE}});
}
#undef REC

#define REC CourseRecord
TableSchema makeCourseSchema()
{
    return withPlainSpareNames({QStringLiteral("cdsTrat"),
                                QStringLiteral("7TratR.dat"),
                                {I16(CisEt),
                                 I32(PorSt),
                                 RANGED("CisUs", Int16, -kNoLimit, 30, CisUs),
                                 I16(CisMi),
                                 TXT(Misto, 5),
                                 RANGED("Latit", Double, -85, 85, Latit),
                                 RANGED("Long", Double, -179.999999, 179.999999, Long),
                                 I32(VyskaTP),
                                 TXT(VyskaTPPrint, 20),
                                 RANGED("ZadanaVyskaMin", Int32, -kNoLimit, 10000, ZadanaVyskaMin),
                                 TXT(ZadanaVyskaMinPrint, 20),
                                 RANGED("ZadanaVyskaMax", Int32, -kNoLimit, 99999, ZadanaVyskaMax),
                                 TXT(ZadanaVyskaMaxPrint, 20),
                                 RANGED("AzimBr", Int32, -kNoLimit, 360, AzimBr),
                                 RANGED("LatitKruz", Double, -90, 90, LatitKruz),
                                 RANGED("LongKruz", Double, -179.999999, 179.999999, LongKruz),
                                 I16(CircInt),
                                 BOOL(TaG),
                                 BOOL(MerenyCP),
                                 BOOL(Pl),
                                 DBL(DelkaUs),
                                 RANGED("DelkaUsMap", Double, -kNoLimit, 99.0, DelkaUsMap),
                                 I32(TUZ),
                                 RANGED("TUZMap", Int32, -kNoLimit, 360, TUZMap),
                                 TIME(CasNaUs),
                                 TIME(CasNaCP),
                                 DBL(SumDelkaUsDoCP),
                                 TIME(CasNaLND),
                                 I32(KM),
                                 DBL(TR),
                                 DBL(SumNM),
                                 DBL(DelkaUsOK),
                                 I32(TUZ_OK),
                                 TIME(CasSPv),
                                 TIME(CasProTaG),
                                 DBL(SirBrLetExt),
                                 TXT(Pozn, 20),
                                 BOOL(Dvoji),
                                 HEADING,
                                 TXT(Direct, 20),
                                 TXT(Judge, 20),
                                 TXT(JudDir, 20),
                                 BOOL(Circ),
                                 SPARE}});
}
#undef REC

#define REC WindRecord
TableSchema makeWindSchema()
{
    return withPlainSpareNames(
        {QStringLiteral("cdsVitr"),
         QStringLiteral("7VitrR.dat"),
         {I16(CisEt), I16(Skp), I16(Smer), I16(RychlKT), TIME(CasNaVBT), TIME(CasDoLND), TIME(CasTaG), TIME(CasStSkp),
          I32(CisVed), BOOL(Dvoji), TXT(Direct, 20), TXT(Judge, 20), TXT(JudDir, 20), HEADING, SPARE}});
}
#undef REC

#define REC RouteCrewRecord
#define LANDING_ITEM(l, i)                                                                                             \
    FIELD("TrbLndB" #l #i, Boolean, TrbLndB[l - 1][i - 1]), FIELD("TrbLnd" #l #i, Int32, TrbLnd[l - 1][i - 1])
#define LANDING(l)                                                                                                     \
    TEXT("AreaLetter" #l, 1, AreaLetter[l - 1]), FIELD("TrbLnd" #l "Metry", Int32, TrbLndMetry[l - 1]),                \
        LANDING_ITEM(l, 1), LANDING_ITEM(l, 2), LANDING_ITEM(l, 3), LANDING_ITEM(l, 4), LANDING_ITEM(l, 5),            \
        LANDING_ITEM(l, 6), FIELD("STrbLnd" #l, Int32, STrbLnd[l - 1])
TableSchema makeRouteCrewSchema(int route)
{
    return withPlainSpareNames({QStringLiteral("cdsE%1").arg(route),
                                QStringLiteral("7E%1R.dat").arg(route),
                                {I32(CisEt),       I32(PorSt),        I16(Skp),          TXT(Jmeno, 40),
                                 TXT(AK, 16),      TXT(Typ, 8),       TXT(Imatr, 8),     I32(PVR),
                                 BOOL(TrEr),       I32(CisUsTrEr),    I32(SmerVetru),    TXT(SmerVetruPrint, 3),
                                 I32(RychlVetru),  HEADING,           TXT(JmLet, 20),    TXT(ColorEt, 20),
                                 I16(Dekl),        TIME(CasDoLnd),    I32(TrbTP),        I32(STrbTP),
                                 I32(TrbVyskaMin), I32(STrbVyskaMin), I32(TrbVyskaMax),  I32(STrbVyskaMax),
                                 I32(STrbVysky),   I32(TrbKrouzeni),  I32(STrbKrouzeni), I32(TrbFotoCP),
                                 I32(TrbFotoTrat), I32(TrbZn),        I32(STrbObj),      I32(TrbObalka),
                                 I32(TrbNeInstr),  I32(TrbNeMonitor), I32(TrbSafety),    I32(STrbOst),
                                 LANDING(1),       LANDING(2),        I32(STrbLndCelk),  I32(TrbCelk),
                                 I32(Umist),       BOOL(Tisk),        BOOL(Vyber),       BOOL(Dvoji),
                                 TXT(Direct, 20),  TXT(Judge, 20),    TXT(JudDir, 20),   SPARE}});
}
#undef REC

#define REC RouteDetailRecord
TableSchema makeRouteDetailSchema(int route)
{
    return withPlainSpareNames({QStringLiteral("cdsE%1D").arg(route),
                                QStringLiteral("7E%1DR.dat").arg(route),
                                {I32(CisEt),
                                 I32(PorSt),
                                 I32(CisMi),
                                 I16(CisUs),
                                 TXT(Mi, 5),
                                 I32(KlicCis6),
                                 I32(AzimBr),
                                 BOOL(TaG),
                                 BOOL(MerenyCP),
                                 BOOL(Pl),
                                 TIME(CasV),
                                 TIME(CasA),
                                 I32(VyskaTP),
                                 TXT(VyskaTPPrint, 20),
                                 I32(ZadanaVyskaMin),
                                 TXT(ZadanaVyskaMinPrint, 5),
                                 I32(ZadanaVyskaMax),
                                 TXT(ZadanaVyskaMaxPrint, 5),
                                 I16(Kr),
                                 I16(TrbKr),
                                 I32(VyskaMin),
                                 I32(VyskaMax),
                                 I32(TrbVyskaMin),
                                 I32(TrbVyskaMax),
                                 I16(TrbTP),
                                 DBL(DelkaUsOK),
                                 DBL(TUZ_OK),
                                 TIME(CasNaUs),
                                 TIME(CasNaCP),
                                 TIME(CasNaCPZero),
                                 DBL(SumDelkaUsDoCP),
                                 I32(KM),
                                 DBL(TR),
                                 TIME(CasSt),
                                 TIME(CasSPv),
                                 TIME(CasNaVBT),
                                 TIME(CasDoLnd),
                                 TIME(CasLndV),
                                 DBL(SumNM),
                                 BOOL(Dvoji),
                                 SPARE}});
}
#undef REC

#define REC ResultRecord
#define ROUTE_RESULT_HEAD(n) FIELD("E" #n "TP", Int32, E[n - 1].TP), FIELD("E" #n "Kr", Int32, E[n - 1].Kr)
#define ROUTE_RESULT_TAIL(n)                                                                                           \
    FIELD("E" #n "Ost", Int32, E[n - 1].Ost), FIELD("E" #n "Lnd1", Int32, E[n - 1].Lnd1),                              \
        FIELD("E" #n "Lnd2", Int32, E[n - 1].Lnd2), FIELD("E" #n "Lnd", Int32, E[n - 1].Lnd),                          \
        FIELD("E" #n "LndPom", Int16, E[n - 1].LndPom), FIELD("E" #n "Trb", Int32, E[n - 1].Trb),                      \
        FIELD("E" #n "TrbPrint", Int32, E[n - 1].TrbPrint)
#define VYS(n) FIELD("E" #n "Vys", Int32, E[n - 1].Vys)
#define OBJ(n) FIELD("E" #n "Obj", Int32, E[n - 1].Obj)
TableSchema makeResultSchema()
{
    return {QStringLiteral("cdsVys"),
            QString(),
            {I32(Umist), I32(Pocet), TXT(Jmeno, 40), TXT(AK, 16), TXT(Typ, 8), TXT(Imatr, 8), I32(PVR), HEADING,
             ROUTE_RESULT_HEAD(1), VYS(1), OBJ(1), ROUTE_RESULT_TAIL(1),
             // Route 2 keeps its observation column before the altitude column.
             ROUTE_RESULT_HEAD(2), OBJ(2), VYS(2), ROUTE_RESULT_TAIL(2), ROUTE_RESULT_HEAD(3), VYS(3), OBJ(3),
             ROUTE_RESULT_TAIL(3), ROUTE_RESULT_HEAD(4), VYS(4), OBJ(4), ROUTE_RESULT_TAIL(4), I32(STP), I32(SKr),
             I32(SVys), I32(SObj), I32(SOst), I32(SLnd), FAMILY("SLndPruchod", Int16, SLndPruchod), I32(SumTrb),
             BOOL(Team), I32(SumTrbTeam), BOOL(TiskSumTrbDr), BOOL(Dvoji), TXT(Direct, 20), TXT(Judge, 20),
             TXT(JudDir, 20)}};
}
#undef REC

#define REC StartOrderRecord
TableSchema makeStartOrderSchema()
{
    return {QStringLiteral("cdsPorSt"),
            QString(),
            {TXT(Jmeno, 40), TXT(AK, 16), TXT(Typ, 6), TXT(Imatr, 8), I32(PVR), I32(PorSt), I32(PorStPom), I32(Strid),
             I32(Skup), I32(TimeF), TIME(CasSt), TIME(CasTaG)}};
}
#undef REC

std::array<TableSchema, kRouteCount> perRoute(TableSchema (*make)(int))
{
    return {make(1), make(2), make(3), make(4)};
}

IndexDef::Key desc(const char* field)
{
    return {QString::fromLatin1(field), true};
}
IndexDef::Key asc(const char* field)
{
    return {QString::fromLatin1(field), false};
}

} // namespace

const TableSchema& crewSchema()
{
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

namespace indexes {

#define INDEX(fn, ...)                                                                                                 \
    const IndexDef& fn()                                                                                               \
    {                                                                                                                  \
        static const IndexDef index{QStringLiteral(#fn), {__VA_ARGS__}};                                               \
        return index;                                                                                                  \
    }

INDEX(cdsJmPVR, desc("PVR"), asc("Imatr"), asc("AK"))
INDEX(cdsJmPVRJm, desc("PVR"), asc("Jmeno"))
INDEX(courseDefault, asc("CisEt"), asc("CisUs"), asc("CisMi"), asc("Misto"))
INDEX(windDefault, asc("CisEt"), asc("Skp"))
INDEX(routeCrewDefault, asc("PorSt"))
INDEX(routeDetailDefault, asc("PorSt"), asc("CisUs"), asc("CisMi"), asc("Mi"))
INDEX(cdsVysIndex, asc("SumTrb"), desc("PVR"), asc("STP"))
INDEX(cdsVysIndexLnd, asc("SLnd"), desc("PVR"))
INDEX(cdsVysIndexLndWorst, asc("SLnd"), desc("PVR"), asc("SLndPruchod1"), asc("SLndPruchod2"), asc("SLndPruchod3"),
      asc("SLndPruchod4"))
INDEX(porStPVR, desc("PVR"))
INDEX(porStImatrJmPVR, asc("Imatr"), asc("Jmeno"), desc("PVR"))
INDEX(porStStridImatrPVR, desc("Strid"), desc("PVR"), asc("Imatr"))
INDEX(porStSkupPVRImatr, asc("Skup"), desc("PVR"), asc("Imatr"))

const IndexDef& cdsJmFP(int route)
{
    static const std::array<IndexDef, kRouteCount> all = [] {
        std::array<IndexDef, kRouteCount> result;
        for (int r = 1; r <= kRouteCount; ++r)
            result[std::size_t(r - 1)] = {QStringLiteral("cdsJmFP%1").arg(r),
                                          {{QStringLiteral("Skup%1").arg(r), false}, desc("PVR")}};
        return result;
    }();
    return all.at(std::size_t(route - 1));
}

const IndexDef& routeCrewResults(int route)
{
    static const std::array<IndexDef, kRouteCount> all = [] {
        std::array<IndexDef, kRouteCount> result;
        for (int r = 1; r <= kRouteCount; ++r)
            result[std::size_t(r - 1)] = {QStringLiteral("cdsE%1IndexVys").arg(r),
                                          {asc("TrbCelk"), desc("PVR"), asc("STrbTP")}};
        return result;
    }();
    return all.at(std::size_t(route - 1));
}

} // namespace indexes

} // namespace rd
