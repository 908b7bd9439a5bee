#pragma once

// Every field of the thirteen tables, named once with its type, size and
// range. Code refers to a field as cdsJm::PVR or cdsJm::CasStN(route), so a
// misspelt name or a value of the wrong type does not compile; the
// descriptors of schemas.cpp, which drive the table files, the grids and the
// range checks, are made from these.
#include "data/field.h"
#include "data/records.h"

// A field over one record member, of a declared kind (Int32, Int16, Text,
// Double, Boolean, Time); extra arguments: size, minimum, maximum.
#define RD_FIELD_AS(Rec, id, label, kind, expr, ...)                                                                   \
    inline constexpr auto id = ::rd::makeField<::rd::FieldType::kind, Rec>(                                            \
        label, [](Rec & r) -> auto& { return r.expr; } __VA_OPT__(, ) __VA_ARGS__)
#define RD_FIELD(Rec, name, kind, ...) RD_FIELD_AS(Rec, name, #name, kind, name __VA_OPT__(, ) __VA_ARGS__)
#define RD_TEXT(Rec, name, size) RD_FIELD(Rec, name, Text, size)

// One member of a series (a route family, the items of a landing).
#define RD_SERIES_MEMBER(Rec, self, label, kind, expr, index, ...)                                                     \
    ::rd::seriesMember(::rd::makeField<::rd::FieldType::kind, Rec>(                                                    \
                           label, [](Rec & r) -> auto& { return r.expr; } __VA_OPT__(, ) __VA_ARGS__),                 \
                       &self, index)

// A route family over an array member: fields named prefix1..prefix4 suffix.
#define RD_FAMILY_NAMED(Rec, id, kind, prefix, suffix, expr)                                                           \
    inline constexpr ::rd::Family<Rec, ::rd::FieldStorage<::rd::FieldType::kind>::type> id = {                         \
        {RD_SERIES_MEMBER(Rec, id, prefix "1" suffix, kind, expr[0], 1),                                               \
         RD_SERIES_MEMBER(Rec, id, prefix "2" suffix, kind, expr[1], 2),                                               \
         RD_SERIES_MEMBER(Rec, id, prefix "3" suffix, kind, expr[2], 3),                                               \
         RD_SERIES_MEMBER(Rec, id, prefix "4" suffix, kind, expr[3], 4)}}
// The family XN of the fields X1..X4 over the array member XN.
#define RD_FAMILY(Rec, name, kind) RD_FAMILY_NAMED(Rec, name##N, kind, #name, "", name##N)

#define RD_HEADING(Rec)                                                                                                \
    RD_FIELD_AS(Rec, Nazev, "Nazev", Text, heading.Nazev, 60);                                                         \
    RD_FIELD_AS(Rec, Nazev1, "Nazev1", Text, heading.Nazev1, 60);                                                      \
    RD_FIELD_AS(Rec, Nazev2, "Nazev2", Text, heading.Nazev2, 60);                                                      \
    RD_FIELD_AS(Rec, Nazev3, "Nazev3", Text, heading.Nazev3, 60)

#define RD_SPARE(Rec)                                                                                                  \
    RD_FIELD_AS(Rec, B1, "B1", Boolean, spare.B1);                                                                     \
    RD_FIELD_AS(Rec, B2, "B2", Boolean, spare.B2);                                                                     \
    RD_FIELD_AS(Rec, Int1, "Int1", Int32, spare.Int1);                                                                 \
    RD_FIELD_AS(Rec, Int2, "Int2", Int32, spare.Int2);                                                                 \
    RD_FIELD_AS(Rec, Sml1, "Sml1", Int16, spare.Sml1);                                                                 \
    RD_FIELD_AS(Rec, Sml2, "Sml2", Int16, spare.Sml2);                                                                 \
    RD_FIELD_AS(Rec, F1, "F1", Double, spare.F1);                                                                      \
    RD_FIELD_AS(Rec, F2, "F2", Double, spare.F2);                                                                      \
    RD_FIELD_AS(Rec, Str1, "Str1", Text, spare.Str1, 40);                                                              \
    RD_FIELD_AS(Rec, Str2, "Str2", Text, spare.Str2, 40)

namespace rd {

// The judges' penalty entries and the point penalties stay within four
// digits, so the 16-bit point fields cannot overflow; the evaluator writes
// its finding counts with two digits.
constexpr double kMaxPenaltyEntry = 9999;
constexpr double kMaxFindingCount = 99;

template <class Record, class T>
constexpr Field<Record, T> seriesMember(Field<Record, T> field, const void* series, int index)
{
    field.family = series;
    field.route = index;
    return field;
}

// cdsJm: competitors.
namespace cdsJm {
using R = CrewRecord;
RD_FIELD(R, PocetZav, Int32);
RD_TEXT(R, Jmeno, 40);
RD_TEXT(R, AK, 16);
RD_TEXT(R, Typ, 8);
RD_TEXT(R, Imatr, 8);
RD_FIELD(R, PVR, Int32);
RD_FAMILY(R, PorSt, Int32);
RD_FAMILY(R, CasSt, Time);
RD_FAMILY(R, Skup, Int32);
RD_FAMILY(R, SmerV, Int32);
RD_FAMILY(R, SilaV, Int32);
RD_FAMILY(R, CasNaVBT, Time);
RD_FAMILY(R, CasDoLND, Time);
RD_FAMILY(R, CasTaG, Time);
RD_FIELD(R, PorSt, Int32);
RD_FIELD(R, CasSt, Time);
RD_FIELD(R, CasPrip, Time);
RD_FIELD(R, Skup, Int32);
RD_HEADING(R);
RD_FAMILY(R, TimeFa, Int32);
RD_FIELD(R, Vyb, Boolean);
RD_FIELD(R, Dvoji, Boolean);
RD_TEXT(R, ClrEt, 6);
RD_TEXT(R, Direct, 40);
RD_TEXT(R, Judge, 40);
RD_TEXT(R, JudDir, 20);
RD_SPARE(R);
// A crew's identity: given when the crew is entered and never changed, so
// that its route rows and files follow it through corrections of its name
// and changes of its numbers.
inline constexpr const auto& CrewId = Int1;
// The routes the crew does not start: bit route - 1.
inline constexpr const auto& WithdrawnRoutes = Sml1;
} // namespace cdsJm

// cdsTrat: course points of every route.
namespace cdsTrat {
using R = CourseRecord;
RD_FIELD(R, CisEt, Int16);
RD_FIELD(R, PorSt, Int32);
RD_FIELD(R, CisUs, Int16, 0, kNoMinimum, 30);
RD_FIELD(R, CisMi, Int16);
RD_TEXT(R, Misto, 5);
RD_FIELD(R, Latit, Double, 0, -85, 85);
RD_FIELD(R, Long, Double, 0, -179.999999, 179.999999);
RD_FIELD(R, VyskaTP, Int32);
RD_TEXT(R, VyskaTPPrint, 20);
RD_FIELD(R, ZadanaVyskaMin, Int32, 0, kNoMinimum, 10000);
RD_TEXT(R, ZadanaVyskaMinPrint, 20);
RD_FIELD(R, ZadanaVyskaMax, Int32, 0, kNoMinimum, 99999);
RD_TEXT(R, ZadanaVyskaMaxPrint, 20);
RD_FIELD(R, AzimBr, Int32, 0, kNoMinimum, 360);
RD_FIELD(R, LatitKruz, Double, 0, -90, 90);
RD_FIELD(R, LongKruz, Double, 0, -179.999999, 179.999999);
RD_FIELD(R, CircInt, Int16);
RD_FIELD(R, TaG, Boolean);
RD_FIELD(R, MerenyCP, Boolean);
RD_FIELD(R, Pl, Boolean);
RD_FIELD(R, DelkaUs, Double);
RD_FIELD(R, DelkaUsMap, Double, 0, kNoMinimum, 99.0);
RD_FIELD(R, TUZ, Int32);
RD_FIELD(R, TUZMap, Int32, 0, kNoMinimum, 360);
RD_FIELD(R, CasNaUs, Time);
RD_FIELD(R, CasNaCP, Time);
RD_FIELD(R, SumDelkaUsDoCP, Double);
RD_FIELD(R, CasNaLND, Time);
RD_FIELD(R, KM, Int32);
RD_FIELD(R, TR, Double);
RD_FIELD(R, SumNM, Double);
RD_FIELD(R, DelkaUsOK, Double);
RD_FIELD(R, TUZ_OK, Int32);
RD_FIELD(R, CasSPv, Time);
RD_FIELD(R, CasProTaG, Time);
RD_FIELD(R, SirBrLetExt, Double);
RD_TEXT(R, Pozn, 20);
RD_FIELD(R, Dvoji, Boolean);
RD_HEADING(R);
RD_TEXT(R, Direct, 20);
RD_TEXT(R, Judge, 20);
RD_TEXT(R, JudDir, 20);
RD_FIELD(R, Circ, Boolean);
RD_SPARE(R);
} // namespace cdsTrat

// cdsVitr: wind per route and group.
namespace cdsVitr {
using R = WindRecord;
RD_FIELD(R, CisEt, Int16);
RD_FIELD(R, Skp, Int16);
RD_FIELD(R, Smer, Int16, 0, 0, 360);
RD_FIELD(R, RychlKT, Int16, 0, 0);
RD_FIELD(R, CasNaVBT, Time);
RD_FIELD(R, CasDoLND, Time);
RD_FIELD(R, CasTaG, Time);
RD_FIELD(R, CasStSkp, Time);
RD_FIELD(R, CisVed, Int32);
RD_FIELD(R, Dvoji, Boolean);
RD_TEXT(R, Direct, 20);
RD_TEXT(R, Judge, 20);
RD_TEXT(R, JudDir, 20);
RD_HEADING(R);
RD_SPARE(R);
} // namespace cdsVitr

// cdsE1..cdsE4: the crews of a route, one row per start number.
namespace cdsE {
using R = RouteCrewRecord;
RD_FIELD(R, CisEt, Int32);
RD_FIELD(R, PorSt, Int32);
RD_FIELD(R, Skp, Int16);
RD_TEXT(R, Jmeno, 40);
RD_TEXT(R, AK, 16);
RD_TEXT(R, Typ, 8);
RD_TEXT(R, Imatr, 8);
RD_FIELD(R, PVR, Int32);
RD_FIELD(R, TrEr, Boolean);
RD_FIELD(R, CisUsTrEr, Int32);
RD_FIELD(R, SmerVetru, Int32);
RD_TEXT(R, SmerVetruPrint, 3);
RD_FIELD(R, RychlVetru, Int32);
RD_HEADING(R);
RD_TEXT(R, JmLet, 20);
RD_TEXT(R, ColorEt, 20);
RD_FIELD(R, Dekl, Int16);
RD_FIELD(R, CasDoLnd, Time);
RD_FIELD(R, TrbTP, Int32);
RD_FIELD(R, STrbTP, Int32);
RD_FIELD(R, TrbVyskaMin, Int32);
RD_FIELD(R, STrbVyskaMin, Int32);
RD_FIELD(R, TrbVyskaMax, Int32);
RD_FIELD(R, STrbVyskaMax, Int32);
RD_FIELD(R, STrbVysky, Int32);
RD_FIELD(R, TrbKrouzeni, Int32);
RD_FIELD(R, STrbKrouzeni, Int32);
RD_FIELD(R, TrbFotoCP, Int32, 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, TrbFotoTrat, Int32, 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, TrbZn, Int32, 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, STrbObj, Int32);
RD_FIELD(R, TrbObalka, Int32, 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, TrbNeInstr, Int32, 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, TrbNeMonitor, Int32, 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, TrbSafety, Int32, 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, STrbOst, Int32);
// The two landings: AreaLetter1 / AreaLetter2 and so on; the six penalty
// items of landing l are TrbLndB<l>1..TrbLndB<l>6 with their points TrbLnd<l>i.
template <class T>
struct PerLanding {
    std::array<Field<R, T>, 2> landings;
    const Field<R, T>& operator()(int landing) const { return landings.at(std::size_t(landing - 1)); }
};
template <class T>
struct PerLandingItem {
    std::array<Field<R, T>, 12> items;
    const Field<R, T>& operator()(int landing, int item) const
    {
        return items.at(std::size_t((landing - 1) * kLandingItems + item - 1));
    }
};
#define RD_LANDING_FIELD(landing, kind, prefix, suffix, expr, ...)                                                     \
    ::rd::seriesMember(::rd::makeField<::rd::FieldType::kind, R>(                                                      \
                           prefix #landing suffix, [](R & r) -> auto& { return r.expr; } __VA_OPT__(, ) __VA_ARGS__),  \
                       nullptr, landing)
#define RD_LANDING_ITEMS(kind, prefix, expr, ...)                                                                      \
    RD_LANDING_FIELD(1, kind, prefix, "1", expr[0][0], __VA_ARGS__),                                                   \
        RD_LANDING_FIELD(1, kind, prefix, "2", expr[0][1], __VA_ARGS__),                                               \
        RD_LANDING_FIELD(1, kind, prefix, "3", expr[0][2], __VA_ARGS__),                                               \
        RD_LANDING_FIELD(1, kind, prefix, "4", expr[0][3], __VA_ARGS__),                                               \
        RD_LANDING_FIELD(1, kind, prefix, "5", expr[0][4], __VA_ARGS__),                                               \
        RD_LANDING_FIELD(1, kind, prefix, "6", expr[0][5], __VA_ARGS__),                                               \
        RD_LANDING_FIELD(2, kind, prefix, "1", expr[1][0], __VA_ARGS__),                                               \
        RD_LANDING_FIELD(2, kind, prefix, "2", expr[1][1], __VA_ARGS__),                                               \
        RD_LANDING_FIELD(2, kind, prefix, "3", expr[1][2], __VA_ARGS__),                                               \
        RD_LANDING_FIELD(2, kind, prefix, "4", expr[1][3], __VA_ARGS__),                                               \
        RD_LANDING_FIELD(2, kind, prefix, "5", expr[1][4], __VA_ARGS__),                                               \
        RD_LANDING_FIELD(2, kind, prefix, "6", expr[1][5], __VA_ARGS__)
inline constexpr PerLanding<QString> AreaLetter = {{RD_LANDING_FIELD(1, Text, "AreaLetter", "", AreaLetter[0], 1),
                                                    RD_LANDING_FIELD(2, Text, "AreaLetter", "", AreaLetter[1], 1)}};
inline constexpr PerLanding<qint32> TrbLndMetry = {
    {RD_LANDING_FIELD(1, Int32, "TrbLnd", "Metry", TrbLndMetry[0], 0, 0, kMaxPenaltyEntry),
     RD_LANDING_FIELD(2, Int32, "TrbLnd", "Metry", TrbLndMetry[1], 0, 0, kMaxPenaltyEntry)}};
inline constexpr PerLandingItem<bool> TrbLndB = {{RD_LANDING_ITEMS(Boolean, "TrbLndB", TrbLndB)}};
inline constexpr PerLandingItem<qint32> TrbLnd = {{RD_LANDING_ITEMS(Int32, "TrbLnd", TrbLnd, 0, 0, kMaxPenaltyEntry)}};
inline constexpr PerLanding<qint32> STrbLnd = {
    {RD_LANDING_FIELD(1, Int32, "STrbLnd", "", STrbLnd[0]), RD_LANDING_FIELD(2, Int32, "STrbLnd", "", STrbLnd[1])}};
#undef RD_LANDING_ITEMS
#undef RD_LANDING_FIELD
RD_FIELD(R, STrbLndCelk, Int32);
RD_FIELD(R, TrbCelk, Int32);
RD_FIELD(R, Umist, Int32);
RD_FIELD(R, Tisk, Boolean);
RD_FIELD(R, Vyber, Boolean);
RD_FIELD(R, Dvoji, Boolean);
RD_TEXT(R, Direct, 20);
RD_TEXT(R, Judge, 20);
RD_TEXT(R, JudDir, 20);
RD_SPARE(R);
// The identity of the crew whose row this is (cdsJm::CrewId); 0 for none.
inline constexpr const auto& CrewId = Int1;
} // namespace cdsE

// cdsE1D..cdsE4D: one row per crew and point of a route.
namespace cdsED {
using R = RouteDetailRecord;
RD_FIELD(R, CisEt, Int32);
RD_FIELD(R, PorSt, Int32);
RD_FIELD(R, CisMi, Int32);
RD_FIELD(R, CisUs, Int16);
RD_TEXT(R, Mi, 5);
RD_FIELD(R, KlicCis6, Int32);
RD_FIELD(R, AzimBr, Int32);
RD_FIELD(R, TaG, Boolean);
RD_FIELD(R, MerenyCP, Boolean);
RD_FIELD(R, Pl, Boolean);
RD_FIELD(R, CasV, Time);
RD_FIELD(R, CasA, Time);
RD_FIELD(R, VyskaTP, Int32);
RD_TEXT(R, VyskaTPPrint, 20);
RD_FIELD(R, ZadanaVyskaMin, Int32);
RD_TEXT(R, ZadanaVyskaMinPrint, 5);
RD_FIELD(R, ZadanaVyskaMax, Int32);
RD_TEXT(R, ZadanaVyskaMaxPrint, 5);
RD_FIELD(R, Kr, Int16, 0, 0, kMaxFindingCount);
RD_FIELD(R, TrbKr, Int16, 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, VyskaMin, Int32, 0, 0, kMaxFindingCount);
RD_FIELD(R, VyskaMax, Int32, 0, 0, kMaxFindingCount);
RD_FIELD(R, TrbVyskaMin, Int32);
RD_FIELD(R, TrbVyskaMax, Int32);
RD_FIELD(R, TrbTP, Int16, 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, DelkaUsOK, Double);
RD_FIELD(R, TUZ_OK, Double);
RD_FIELD(R, CasNaUs, Time);
RD_FIELD(R, CasNaCP, Time);
RD_FIELD(R, CasNaCPZero, Time);
RD_FIELD(R, SumDelkaUsDoCP, Double);
RD_FIELD(R, KM, Int32);
RD_FIELD(R, TR, Double);
RD_FIELD(R, CasSt, Time);
RD_FIELD(R, CasSPv, Time);
RD_FIELD(R, CasNaVBT, Time);
RD_FIELD(R, CasDoLnd, Time);
RD_FIELD(R, CasLndV, Time);
RD_FIELD(R, SumNM, Double);
RD_FIELD(R, Dvoji, Boolean);
RD_SPARE(R);
// Kr, VyskaMin and VyskaMax are the values scoring reads; these spare fields
// keep the evaluator's own values apart from the judges' corrections, and
// which of the three a judge has overridden (data/findings.h).
inline constexpr const auto& EvalKr = Sml1;
inline constexpr const auto& EvalVyskaMin = Int1;
inline constexpr const auto& EvalVyskaMax = Int2;
inline constexpr const auto& Overrides = Sml2;
} // namespace cdsED

// cdsVys: results (working table). A route's values are ETP(route) for
// E1TP..E4TP and so on.
namespace cdsVys {
using R = ResultRecord;
RD_FIELD(R, Umist, Int32);
RD_FIELD(R, Pocet, Int32);
RD_TEXT(R, Jmeno, 40);
RD_TEXT(R, AK, 16);
RD_TEXT(R, Typ, 8);
RD_TEXT(R, Imatr, 8);
RD_FIELD(R, PVR, Int32);
RD_HEADING(R);
#define RD_ROUTE_RESULT(id, kind, member)                                                                              \
    inline constexpr ::rd::Family<R, ::rd::FieldStorage<::rd::FieldType::kind>::type> id = {                           \
        {RD_SERIES_MEMBER(R, id, "E1" #member, kind, E[0].member, 1),                                                  \
         RD_SERIES_MEMBER(R, id, "E2" #member, kind, E[1].member, 2),                                                  \
         RD_SERIES_MEMBER(R, id, "E3" #member, kind, E[2].member, 3),                                                  \
         RD_SERIES_MEMBER(R, id, "E4" #member, kind, E[3].member, 4)}}
RD_ROUTE_RESULT(ETP, Int32, TP);
RD_ROUTE_RESULT(EKr, Int32, Kr);
RD_ROUTE_RESULT(EVys, Int32, Vys);
RD_ROUTE_RESULT(EObj, Int32, Obj);
RD_ROUTE_RESULT(EOst, Int32, Ost);
RD_ROUTE_RESULT(ELnd1, Int32, Lnd1);
RD_ROUTE_RESULT(ELnd2, Int32, Lnd2);
RD_ROUTE_RESULT(ELnd, Int32, Lnd);
RD_ROUTE_RESULT(ELndPom, Int16, LndPom);
RD_ROUTE_RESULT(ETrb, Int32, Trb);
RD_ROUTE_RESULT(ETrbPrint, Int32, TrbPrint);
#undef RD_ROUTE_RESULT
RD_FIELD(R, STP, Int32);
RD_FIELD(R, SKr, Int32);
RD_FIELD(R, SVys, Int32);
RD_FIELD(R, SObj, Int32);
RD_FIELD(R, SOst, Int32);
RD_FIELD(R, SLnd, Int32);
RD_FAMILY(R, SLndPruchod, Int16);
RD_FIELD(R, SumTrb, Int32);
RD_FIELD(R, Team, Boolean);
RD_FIELD(R, SumTrbTeam, Int32);
RD_FIELD(R, TiskSumTrbDr, Boolean);
RD_FIELD(R, Dvoji, Boolean);
RD_TEXT(R, Direct, 20);
RD_TEXT(R, Judge, 20);
RD_TEXT(R, JudDir, 20);
} // namespace cdsVys

// cdsPorSt: the automatic starting list's working table.
namespace cdsPorSt {
using R = StartOrderRecord;
RD_TEXT(R, Jmeno, 40);
RD_TEXT(R, AK, 16);
RD_TEXT(R, Typ, 8);
RD_TEXT(R, Imatr, 8);
RD_FIELD(R, PVR, Int32);
RD_FIELD(R, PorSt, Int32);
RD_FIELD(R, PorStPom, Int32);
RD_FIELD(R, Strid, Int32);
RD_FIELD(R, Skup, Int32);
RD_FIELD(R, TimeF, Int32);
RD_FIELD(R, CasSt, Time);
RD_FIELD(R, CasTaG, Time);
} // namespace cdsPorSt

} // namespace rd
