/*
 * Defines every field of the fourteen tables as a constexpr Field descriptor, with one namespace
 * per record kind. Each macro expands to a makeField call of one kind, given a label, a
 * description and a lambda that returns the record member, plus an optional size, minimum and
 * maximum. An array member of four routes becomes a Family, and seriesMember gives each member a
 * pointer back to the family and its route number. The landing fields of cdsE are grouped instead
 * in PerLanding and PerLandingItem and looked up by landing and item. A spare-block field that
 * carries a meaning gets a second name, declared as a reference to the same descriptor.
 */
#pragma once

// Every field of the fourteen tables, named once with its type, size and
// range. Code refers to a field as cdsJm::PVR or cdsJm::CasStN(route), so a
// misspelt name or a value of the wrong type does not compile; the
// descriptors of schemas.cpp, which drive the table files, the grids and the
// range checks, are made from these.
#include "data/field.h"
#include "data/records.h"

// A field over one record member, of a declared kind (Int32, Int16, Text,
// Double, Boolean, Time), with a short phrase saying what it holds (the
// grids show it as the column's tooltip); extra arguments: size, minimum,
// maximum.
#define RD_FIELD_AS(Rec, id, label, kind, expr, description, ...)                                                      \
    inline constexpr auto id = ::rd::makeField<::rd::FieldType::kind, Rec>(                                            \
        label, description, [](Rec & r) -> auto& { return r.expr; } __VA_OPT__(, ) __VA_ARGS__)
// The name is stringized for the label and reused as the member, so RD_FIELD(R, PVR, Int32, ...)
// gives the constant PVR, labelled "PVR", over r.PVR. __VA_OPT__ adds the comma only when a size
// or range follows.
#define RD_FIELD(Rec, name, kind, description, ...)                                                                    \
    RD_FIELD_AS(Rec, name, #name, kind, name, description __VA_OPT__(, ) __VA_ARGS__)
// A text field must be given its size and takes no range.
#define RD_TEXT(Rec, name, size, description) RD_FIELD(Rec, name, Text, description, size)

// One member of a series (a route family, the items of a landing).
#define RD_SERIES_MEMBER(Rec, self, label, kind, expr, index, description, ...)                                        \
    ::rd::seriesMember(::rd::makeField<::rd::FieldType::kind, Rec>(                                                    \
                           label, description, [](Rec & r) -> auto& { return r.expr; } __VA_OPT__(, ) __VA_ARGS__),    \
                       &self, index)

// A route family over an array member: fields named prefix1..prefix4 suffix,
// the four described once.
#define RD_FAMILY_NAMED(Rec, id, kind, prefix, suffix, expr, description)                                              \
    inline constexpr ::rd::Family<Rec, ::rd::FieldStorage<::rd::FieldType::kind>::type> id = {                         \
        {RD_SERIES_MEMBER(Rec, id, prefix "1" suffix, kind, expr[0], 1, description),                                  \
         RD_SERIES_MEMBER(Rec, id, prefix "2" suffix, kind, expr[1], 2, description),                                  \
         RD_SERIES_MEMBER(Rec, id, prefix "3" suffix, kind, expr[2], 3, description),                                  \
         RD_SERIES_MEMBER(Rec, id, prefix "4" suffix, kind, expr[3], 4, description)}}
// The family XN of the fields X1..X4 over the array member XN.
#define RD_FAMILY(Rec, name, kind, description) RD_FAMILY_NAMED(Rec, name##N, kind, #name, "", name##N, description)

// The copies of the four competition heading lines.
#define RD_HEADING(Rec)                                                                                                \
    RD_FIELD_AS(Rec, Nazev, "Nazev", Text, heading.Nazev, "heading: competition name", 60);                            \
    RD_FIELD_AS(Rec, Nazev1, "Nazev1", Text, heading.Nazev1, "heading: place and date", 60);                           \
    RD_FIELD_AS(Rec, Nazev2, "Nazev2", Text, heading.Nazev2, "heading: first category name", 60);                      \
    RD_FIELD_AS(Rec, Nazev3, "Nazev3", Text, heading.Nazev3, "heading: second category name", 60)

// One field of the spare block, which keeps the files' layout. A table that
// gives a spare field a meaning spells its block out and says it there.
#define RD_SPARE_FIELD(Rec, name, kind, description, ...)                                                              \
    RD_FIELD_AS(Rec, name, #name, kind, spare.name, description __VA_OPT__(, ) __VA_ARGS__)
// Declares all ten spare fields as unused, with size 40 for the two texts. cdsTrat uses it, while
// each table that gives a spare field a meaning lists the ten fields one by one.
#define RD_SPARE(Rec)                                                                                                  \
    RD_SPARE_FIELD(Rec, B1, Boolean, ::rd::kUnusedSpare);                                                              \
    RD_SPARE_FIELD(Rec, B2, Boolean, ::rd::kUnusedSpare);                                                              \
    RD_SPARE_FIELD(Rec, Int1, Int32, ::rd::kUnusedSpare);                                                              \
    RD_SPARE_FIELD(Rec, Int2, Int32, ::rd::kUnusedSpare);                                                              \
    RD_SPARE_FIELD(Rec, Sml1, Int16, ::rd::kUnusedSpare);                                                              \
    RD_SPARE_FIELD(Rec, Sml2, Int16, ::rd::kUnusedSpare);                                                              \
    RD_SPARE_FIELD(Rec, F1, Double, ::rd::kUnusedSpare);                                                               \
    RD_SPARE_FIELD(Rec, F2, Double, ::rd::kUnusedSpare);                                                               \
    RD_SPARE_FIELD(Rec, Str1, Text, ::rd::kUnusedSpare, 40);                                                           \
    RD_SPARE_FIELD(Rec, Str2, Text, ::rd::kUnusedSpare, 40)

namespace rd {

// The judges' penalty entries and the point penalties stay within four
// digits, so the 16-bit point fields cannot overflow; the evaluator writes
// its finding counts with two digits.
constexpr double kMaxPenaltyEntry = 9999;
// In cdsED, Kr, VyskaMin and VyskaMax are held to this count. The 16-bit TrbKr and TrbTP are held
// to kMaxPenaltyEntry, well under the 32767 an Int16 can hold.
constexpr double kMaxFindingCount = 99;

// The description of a spare field no code gives a meaning.
inline constexpr const char kUnusedSpare[] = "spare, unused";

// Copies the field, points it at its series and sets its position. That is 1..4 for a route
// family, or the landing number for the landing fields, which pass no series. Being constexpr, it
// can run in the inline constexpr initializers below, where a family member takes the address of
// the very family being defined.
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
RD_FIELD(R, PocetZav, Int32, "running number given just before a list is printed");
// The sizes 40, 16, 8 and 8 for name, team, type and registration recur in cdsE, cdsVys and
// cdsPorSt.
RD_TEXT(R, Jmeno, 40, "crew name");
RD_TEXT(R, AK, 16, "team");
RD_TEXT(R, Typ, 8, "aircraft type");
RD_TEXT(R, Imatr, 8, "aircraft registration");
RD_FIELD(R, PVR, Int32, "true airspeed, knots; the crew takes part only above 0");
// Expands to PorStN, whose four members are labelled PorSt1..PorSt4 and read PorStN[0]..PorStN[3].
RD_FAMILY(R, PorSt, Int32, "start number on the route");
RD_FAMILY(R, CasSt, Time, "take-off time on the route");
RD_FAMILY(R, Skup, Int32, "group on the route");
RD_FAMILY(R, SmerV, Int32, "wind direction given to the crew on the route, degrees");
RD_FAMILY(R, SilaV, Int32, "wind speed given to the crew on the route, knots");
RD_FAMILY(R, CasNaVBT, Time, "time from take-off to the start point on the route");
RD_FAMILY(R, CasDoLND, Time, "time from the finish point to landing on the route");
RD_FAMILY(R, CasTaG, Time, "time allowed for the touch-and-go on the route");
// This is a separate single field, distinct from the family PorStN above.
RD_FIELD(R, PorSt, Int32, "start number on the route being listed (working copy)");
RD_FIELD(R, CasSt, Time, "take-off time on the route being listed");
RD_FIELD(R, CasPrip, Time, "time to report for preparation on the route being listed");
RD_FIELD(R, Skup, Int32, "group on the route being listed");
// Declares Nazev..Nazev3 over the record's heading member, each with size 60.
RD_HEADING(R);
RD_FAMILY(R, TimeFa, Int32, "kept in the layout, unused");
RD_FIELD(R, Vyb, Boolean, "selection mark: the crews whose zero-time flight plan is printed");
RD_FIELD(R, Dvoji, Boolean, "low-time crew");
RD_TEXT(R, ClrEt, 6, "colour word of the route being listed");
RD_TEXT(R, Direct, 40, "competition director");
RD_TEXT(R, Judge, 40, "chief judge");
RD_TEXT(R, JudDir, 20, "jury president");
// The spare block is written out in full here because Int1 and Sml1 have meanings.
RD_SPARE_FIELD(R, B1, Boolean, kUnusedSpare);
RD_SPARE_FIELD(R, B2, Boolean, kUnusedSpare);
// CrewId below is a reference to this same descriptor, so both names set one field.
RD_SPARE_FIELD(R, Int1, Int32, "crew identity: given when the crew is entered, never changed");
// A crew's identity: given when the crew is entered and never changed, so
// that its route rows and files follow it through corrections of its name
// and changes of its numbers.
inline constexpr const auto& CrewId = Int1;
RD_SPARE_FIELD(R, Int2, Int32, kUnusedSpare);
// Route 1 is bit 0, so a crew that does not start routes 1 and 3 holds 5.
RD_SPARE_FIELD(R, Sml1, Int16, "routes the crew does not start, bit route - 1");
// The routes the crew does not start: bit route - 1.
inline constexpr const auto& WithdrawnRoutes = Sml1;
RD_SPARE_FIELD(R, Sml2, Int16, kUnusedSpare);
RD_SPARE_FIELD(R, F1, Double, kUnusedSpare);
RD_SPARE_FIELD(R, F2, Double, kUnusedSpare);
RD_SPARE_FIELD(R, Str1, Text, kUnusedSpare, 40);
RD_SPARE_FIELD(R, Str2, Text, kUnusedSpare, 40);
} // namespace cdsJm

// cdsTrat: course points of every route.
namespace cdsTrat {
using R = CourseRecord;
// The same names in other namespaces are separate descriptors over other records.
// Table<Record>::set takes a Field of its own Record, so using cdsTrat::CisEt on another table
// does not compile.
RD_FIELD(R, CisEt, Int16, "route colour: 1 red, 2 green, 3 blue, 4 yellow");
RD_FIELD(R, PorSt, Int32, "start number of the last crew timed over the point");
// Size 0, no minimum, and at most 30.
RD_FIELD(R, CisUs, Int16, "leg number", 0, kNoMinimum, 30);
RD_FIELD(R, CisMi, Int16, "place type: 1 T/O, 2 SP, 4 TP, 5 FP, 6 iFP, 7 iSP, 8 LND");
RD_TEXT(R, Misto, 5, "place name");
// The point's latitude is held to ±85, while the arc centre below may reach ±90.
RD_FIELD(R, Latit, Double, "latitude, decimal degrees, north positive", 0, -85, 85);
RD_FIELD(R, Long, Double, "longitude, decimal degrees, east positive", 0, -179.999999, 179.999999);
RD_FIELD(R, VyskaTP, Int32, "turning-point altitude, feet");
RD_TEXT(R, VyskaTPPrint, 20, "turning-point altitude as printed");
RD_FIELD(R, ZadanaVyskaMin, Int32, "minimum altitude on the leg, feet", 0, kNoMinimum, 10000);
RD_TEXT(R, ZadanaVyskaMinPrint, 20, "minimum altitude as printed");
RD_FIELD(R, ZadanaVyskaMax, Int32, "maximum altitude on the leg, feet", 0, kNoMinimum, 99999);
RD_TEXT(R, ZadanaVyskaMaxPrint, 20, "maximum altitude as printed");
// The maximum is 360, even though 0 already stands for no gate.
RD_FIELD(R, AzimBr, Int32, "inbound track of the gate, degrees; 0 for none", 0, kNoMinimum, 360);
RD_FIELD(R, LatitKruz, Double, "latitude of the arc centre", 0, -90, 90);
RD_FIELD(R, LongKruz, Double, "longitude of the arc centre", 0, -179.999999, 179.999999);
RD_FIELD(R, CircInt, Int16, "leg type: 0 straight, 1 arc clockwise, 2 arc anticlockwise");
RD_FIELD(R, TaG, Boolean, "the point is a touch-and-go");
RD_FIELD(R, MerenyCP, Boolean, "the point is a timed check point");
RD_FIELD(R, Pl, Boolean, "the point is valid");
RD_FIELD(R, DelkaUs, Double, "leg length from the coordinates, NM");
// At most 99.0, with the minimum left open through kNoMinimum.
RD_FIELD(R, DelkaUsMap, Double, "leg length measured on the map, NM; 0 for none", 0, kNoMinimum, 99.0);
RD_FIELD(R, TUZ, Int32, "true track from the coordinates, degrees");
RD_FIELD(R, TUZMap, Int32, "true track measured on the map, degrees; 0 for none", 0, kNoMinimum, 360);
RD_FIELD(R, CasNaUs, Time, "time on the leg of the last crew timed");
RD_FIELD(R, CasNaCP, Time, "time over the point of the last crew timed");
RD_FIELD(R, SumDelkaUsDoCP, Double, "distance from the start point to the point, NM");
RD_FIELD(R, CasNaLND, Time, "kept in the layout, unused");
RD_FIELD(R, KM, Int32, "kept in the layout, unused");
RD_FIELD(R, TR, Double, "kept in the layout, unused");
RD_FIELD(R, SumNM, Double, "distance of the timed course up to the point, NM");
RD_FIELD(R, DelkaUsOK, Double, "leg length used: from the map if measured, else computed");
RD_FIELD(R, TUZ_OK, Int32, "true track used: from the map if measured, else computed");
RD_FIELD(R, CasSPv, Time, "kept in the layout, unused");
RD_FIELD(R, CasProTaG, Time, "kept in the layout, unused");
RD_FIELD(R, SirBrLetExt, Double, "kept in the layout, unused");
RD_TEXT(R, Pozn, 20, "note, unused");
RD_FIELD(R, Dvoji, Boolean, "kept in the layout, unused");
RD_HEADING(R);
// Here the three officials' texts have size 20, while in cdsJm they are 40, 40 and 20.
RD_TEXT(R, Direct, 20, "competition director");
RD_TEXT(R, Judge, 20, "chief judge");
RD_TEXT(R, JudDir, 20, "jury president");
RD_FIELD(R, Circ, Boolean, "kept in the layout; a change marks the course changed");
// cdsTrat gives no spare field a meaning, so the whole block comes from RD_SPARE.
RD_SPARE(R);
} // namespace cdsTrat

// cdsVitr: wind per route and group.
namespace cdsVitr {
using R = WindRecord;
// cdsVitr stores the colour as Int16, while cdsE and cdsED use Int32. Table::set accepts any
// integral value or enum for either, and the field's range then decides.
RD_FIELD(R, CisEt, Int16, "route colour: 1 red, 2 green, 3 blue, 4 yellow");
RD_FIELD(R, Skp, Int16, "group number");
// Size 0 and range 0..360. The wind speed below has a minimum of 0 and no maximum.
RD_FIELD(R, Smer, Int16, "wind direction, degrees", 0, 0, 360);
RD_FIELD(R, RychlKT, Int16, "wind speed, knots", 0, 0);
RD_FIELD(R, CasNaVBT, Time, "time from take-off to the start point");
RD_FIELD(R, CasDoLND, Time, "time from the finish point to landing");
RD_FIELD(R, CasTaG, Time, "time allowed for the touch-and-go");
RD_FIELD(R, CasStSkp, Time, "take-off time of the group");
RD_FIELD(R, CisVed, Int32, "start sequence of the group");
RD_FIELD(R, Dvoji, Boolean, "kept in the layout, unused");
RD_TEXT(R, Direct, 20, "competition director");
RD_TEXT(R, Judge, 20, "chief judge");
RD_TEXT(R, JudDir, 20, "jury president");
RD_HEADING(R);
RD_SPARE_FIELD(R, B1, Boolean, "on a route's first wind row: its starting list was computed without a course");
RD_SPARE_FIELD(R, B2, Boolean, kUnusedSpare);
RD_SPARE_FIELD(R, Int1, Int32, kUnusedSpare);
RD_SPARE_FIELD(R, Int2, Int32, kUnusedSpare);
RD_SPARE_FIELD(R, Sml1, Int16, kUnusedSpare);
RD_SPARE_FIELD(R, Sml2, Int16, kUnusedSpare);
RD_SPARE_FIELD(R, F1, Double, kUnusedSpare);
RD_SPARE_FIELD(R, F2, Double, kUnusedSpare);
RD_SPARE_FIELD(R, Str1, Text, kUnusedSpare, 40);
RD_SPARE_FIELD(R, Str2, Text, kUnusedSpare, 40);
} // namespace cdsVitr

// cdsE1..cdsE4: the crews of a route, one row per start number.
namespace cdsE {
using R = RouteCrewRecord;
// One schema serves the four route tables that routeCrewTableId maps from routes 1..4.
RD_FIELD(R, CisEt, Int32, "route colour: 1 red, 2 green, 3 blue, 4 yellow");
RD_FIELD(R, PorSt, Int32, "start number, the row's key");
RD_FIELD(R, Skp, Int16, "group");
RD_TEXT(R, Jmeno, 40, "crew name");
RD_TEXT(R, AK, 16, "team");
RD_TEXT(R, Typ, 8, "aircraft type");
RD_TEXT(R, Imatr, 8, "aircraft registration");
RD_FIELD(R, PVR, Int32, "true airspeed, knots; 0 on a row without a crew");
RD_FIELD(R, TrEr, Boolean, "the evaluator found a track error");
RD_FIELD(R, CisUsTrEr, Int32, "leg of the track error");
RD_FIELD(R, SmerVetru, Int32, "wind direction, degrees");
RD_TEXT(R, SmerVetruPrint, 3, "wind direction as printed");
RD_FIELD(R, RychlVetru, Int32, "wind speed, knots");
RD_HEADING(R);
RD_TEXT(R, JmLet, 20, "name of the route's touch-and-go airfield");
RD_TEXT(R, ColorEt, 20, "kept in the layout, unused");
RD_FIELD(R, Dekl, Int16, "magnetic variation, degrees");
RD_FIELD(R, CasDoLnd, Time, "time from the finish point to landing");
RD_FIELD(R, TrbTP, Int32, "timing and gate penalty points");
RD_FIELD(R, STrbTP, Int32, "sum of timing and gate penalty points");
RD_FIELD(R, TrbVyskaMin, Int32, "minimum-altitude penalty points");
RD_FIELD(R, STrbVyskaMin, Int32, "sum of minimum-altitude penalty points");
RD_FIELD(R, TrbVyskaMax, Int32, "maximum-altitude penalty points");
RD_FIELD(R, STrbVyskaMax, Int32, "sum of maximum-altitude penalty points");
RD_FIELD(R, STrbVysky, Int32, "sum of altitude penalty points");
RD_FIELD(R, TrbKrouzeni, Int32, "circling penalty points");
RD_FIELD(R, STrbKrouzeni, Int32, "sum of circling penalty points");
// The judges' penalty entries are held to 0..kMaxPenaltyEntry, while the sums beside them carry no
// range.
RD_FIELD(R, TrbFotoCP, Int32, "observation penalty: turning-point photos", 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, TrbFotoTrat, Int32, "observation penalty: en-route photos", 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, TrbZn, Int32, "observation penalty: en-route ground markers", 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, STrbObj, Int32, "sum of observation penalty points");
RD_FIELD(R, TrbObalka, Int32, "penalty: opening the wrong envelope", 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, TrbNeInstr, Int32, "penalty: not following the prescribed instructions", 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, TrbNeMonitor, Int32, "penalty: not monitoring a prescribed frequency", 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, TrbSafety, Int32, "penalty: breaking safety or flight rules", 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, STrbOst, Int32, "sum of other penalty points");
// The two landings: AreaLetter1 / AreaLetter2 and so on; the six penalty
// items of landing l are TrbLndB<l>1..TrbLndB<l>6 with their points TrbLnd<l>i.
template <class T>
struct PerLanding {
    // Landing 1 is entry 0 and landing 2 is entry 1; any other number makes at() throw
    // std::out_of_range.
    std::array<Field<R, T>, 2> landings;
    const Field<R, T>& operator()(int landing) const { return landings.at(std::size_t(landing - 1)); }
};
template <class T>
struct PerLandingItem {
    // Landing 1's items 1..6 come first, then landing 2's, in the order RD_LANDING_ITEMS lists
    // them.
    std::array<Field<R, T>, 12> items;
    const Field<R, T>& operator()(int landing, int item) const
    {
        // Landing l, item i is entry (l - 1) * kLandingItems + i - 1, and an index outside the
        // array makes at() throw.
        return items.at(std::size_t((landing - 1) * kLandingItems + item - 1));
    }
};
// The label joins prefix, landing number and suffix, so TrbLnd, 1 and Metry give "TrbLnd1Metry".
// The description gets "landing 1, " in front. The series pointer is nullptr, and the landing
// number takes the place where a route family keeps its route.
#define RD_LANDING_FIELD(landing, kind, prefix, suffix, expr, description, ...)                                        \
    ::rd::seriesMember(::rd::makeField<::rd::FieldType::kind, R>(                                                      \
                           prefix #landing suffix, "landing " #landing ", " description,                               \
                           [](R & r) -> auto& { return r.expr; } __VA_OPT__(, ) __VA_ARGS__),                          \
                       nullptr, landing)
// The six landing faults of a landing, in the order of their items.
#define RD_LANDING_FAULTS(landing, at, kind, prefix, expr, what, ...)                                                  \
    RD_LANDING_FIELD(landing, kind, prefix, "1", expr[at][0], what "landing or rolling out of the box", __VA_ARGS__),  \
        RD_LANDING_FIELD(landing, kind, prefix, "2", expr[at][1], what "power applied after touch-down", __VA_ARGS__), \
        RD_LANDING_FIELD(landing, kind, prefix, "3", expr[at][2], what "go-around without touching the ground",        \
                         __VA_ARGS__),                                                                                 \
        RD_LANDING_FIELD(landing, kind, prefix, "4", expr[at][3], what "go-around instead of a full stop",             \
                         __VA_ARGS__),                                                                                 \
        RD_LANDING_FIELD(landing, kind, prefix, "5", expr[at][4], what "no attempt to land on the field",              \
                         __VA_ARGS__),                                                                                 \
        RD_LANDING_FIELD(landing, kind, prefix, "6", expr[at][5], what "abnormal landing", __VA_ARGS__)
// Landing 1 reads row 0 of the two-dimensional member and landing 2 reads row 1. The item number
// becomes the label's suffix, so landing 2, item 3 is TrbLndB23 over TrbLndB[1][2].
#define RD_LANDING_ITEMS(kind, prefix, expr, what, ...)                                                                \
    RD_LANDING_FAULTS(1, 0, kind, prefix, expr, what, __VA_ARGS__),                                                    \
        RD_LANDING_FAULTS(2, 1, kind, prefix, expr, what, __VA_ARGS__)
// Each landing gets one letter, so the size is 1.
inline constexpr PerLanding<QString> AreaLetter = {
    {RD_LANDING_FIELD(1, Text, "AreaLetter", "", AreaLetter[0], "letter of the touch-down area", 1),
     RD_LANDING_FIELD(2, Text, "AreaLetter", "", AreaLetter[1], "letter of the touch-down area", 1)}};
// Labelled TrbLnd1Metry and TrbLnd2Metry, each held to 0..kMaxPenaltyEntry.
inline constexpr PerLanding<qint32> TrbLndMetry = {
    {RD_LANDING_FIELD(1, Int32, "TrbLnd", "Metry", TrbLndMetry[0], "penalty of the touch-down area", 0, 0,
                      kMaxPenaltyEntry),
     RD_LANDING_FIELD(2, Int32, "TrbLnd", "Metry", TrbLndMetry[1], "penalty of the touch-down area", 0, 0,
                      kMaxPenaltyEntry)}};
// Flags take no size or range, so nothing follows the description.
inline constexpr PerLandingItem<bool> TrbLndB = {{RD_LANDING_ITEMS(Boolean, "TrbLndB", TrbLndB, "fault found: ")}};
// Twelve point fields, labelled TrbLnd11..TrbLnd16 and TrbLnd21..TrbLnd26, each held to
// 0..kMaxPenaltyEntry.
inline constexpr PerLandingItem<qint32> TrbLnd = {
    {RD_LANDING_ITEMS(Int32, "TrbLnd", TrbLnd, "penalty: ", 0, 0, kMaxPenaltyEntry)}};
// The two sums carry no range.
inline constexpr PerLanding<qint32> STrbLnd = {{RD_LANDING_FIELD(1, Int32, "STrbLnd", "", STrbLnd[0], "penalty sum"),
                                                RD_LANDING_FIELD(2, Int32, "STrbLnd", "", STrbLnd[1], "penalty sum")}};
#undef RD_LANDING_ITEMS
#undef RD_LANDING_FAULTS
#undef RD_LANDING_FIELD
RD_FIELD(R, STrbLndCelk, Int32, "landing penalty total");
RD_FIELD(R, TrbCelk, Int32, "route penalty total");
RD_FIELD(R, Umist, Int32, "place in the route results");
RD_FIELD(R, Tisk, Boolean, "the row holds a crew and is printed");
RD_FIELD(R, Vyber, Boolean, "kept in the layout, unused");
RD_FIELD(R, Dvoji, Boolean, "low-time crew");
RD_TEXT(R, Direct, 20, "competition director");
RD_TEXT(R, Judge, 20, "chief judge");
RD_TEXT(R, JudDir, 20, "jury president");
RD_SPARE_FIELD(R, B1, Boolean, kUnusedSpare);
RD_SPARE_FIELD(R, B2, Boolean, kUnusedSpare);
// Ties the row to its crew through the identity cdsJm gives the crew, not through the start
// number, which can change.
RD_SPARE_FIELD(R, Int1, Int32, "identity of the row's crew, as in the competitors table; 0 for none");
// The identity of the crew whose row this is (cdsJm::CrewId); 0 for none.
inline constexpr const auto& CrewId = Int1;
RD_SPARE_FIELD(R, Int2, Int32, kUnusedSpare);
RD_SPARE_FIELD(R, Sml1, Int16, kUnusedSpare);
RD_SPARE_FIELD(R, Sml2, Int16, kUnusedSpare);
RD_SPARE_FIELD(R, F1, Double, kUnusedSpare);
RD_SPARE_FIELD(R, F2, Double, kUnusedSpare);
RD_SPARE_FIELD(R, Str1, Text, kUnusedSpare, 40);
RD_SPARE_FIELD(R, Str2, Text, kUnusedSpare, 40);
} // namespace cdsE

// cdsE1D..cdsE4D: one row per crew and point of a route.
namespace cdsED {
using R = RouteDetailRecord;
RD_FIELD(R, CisEt, Int32, "route colour: 1 red, 2 green, 3 blue, 4 yellow");
RD_FIELD(R, PorSt, Int32, "start number of the crew, its link to the route's crew row");
RD_FIELD(R, CisMi, Int32, "place type: 1 T/O, 2 SP, 4 TP, 5 FP, 6 iFP, 7 iSP, 8 LND");
RD_FIELD(R, CisUs, Int16, "leg number");
RD_TEXT(R, Mi, 5, "place name");
RD_FIELD(R, KlicCis6, Int32, "position of the point among the route's course rows");
RD_FIELD(R, AzimBr, Int32, "inbound track of the gate, degrees; 0 for none");
RD_FIELD(R, TaG, Boolean, "the point is a touch-and-go");
RD_FIELD(R, MerenyCP, Boolean, "the point is a timed check point");
RD_FIELD(R, Pl, Boolean, "the point is valid");
RD_FIELD(R, CasV, Time, "planned time over the point");
RD_FIELD(R, CasA, Time, "actual time over the point; 0 if not passed");
RD_FIELD(R, VyskaTP, Int32, "turning-point altitude, feet");
RD_TEXT(R, VyskaTPPrint, 20, "turning-point altitude as printed");
RD_FIELD(R, ZadanaVyskaMin, Int32, "prescribed minimum altitude, feet");
// Size 5 here, against 20 for cdsTrat's ZadanaVyskaMinPrint.
RD_TEXT(R, ZadanaVyskaMinPrint, 5, "minimum altitude as printed");
RD_FIELD(R, ZadanaVyskaMax, Int32, "prescribed maximum altitude, feet");
RD_TEXT(R, ZadanaVyskaMaxPrint, 5, "maximum altitude as printed");
// The count is held to kMaxFindingCount and the penalty after it to kMaxPenaltyEntry, and an Int16
// holds both.
RD_FIELD(R, Kr, Int16, "circling or backtracking findings on the leg", 0, 0, kMaxFindingCount);
RD_FIELD(R, TrbKr, Int16, "circling penalty points", 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, VyskaMin, Int32, "findings below the minimum altitude on the leg", 0, 0, kMaxFindingCount);
RD_FIELD(R, VyskaMax, Int32, "findings above the maximum altitude on the leg", 0, 0, kMaxFindingCount);
RD_FIELD(R, TrbVyskaMin, Int32, "minimum-altitude penalty points");
RD_FIELD(R, TrbVyskaMax, Int32, "maximum-altitude penalty points");
RD_FIELD(R, TrbTP, Int16, "timing and gate penalty points of the point", 0, 0, kMaxPenaltyEntry);
RD_FIELD(R, DelkaUsOK, Double, "leg length, NM");
// Stored as Double here, while cdsTrat keeps TUZ_OK as Int32.
RD_FIELD(R, TUZ_OK, Double, "true track of the leg, degrees");
RD_FIELD(R, CasNaUs, Time, "time on the leg");
RD_FIELD(R, CasNaCP, Time, "planned time over the point, time of day");
RD_FIELD(R, CasNaCPZero, Time, "planned time over the point counted from take-off");
RD_FIELD(R, SumDelkaUsDoCP, Double, "distance from the start point, NM");
RD_FIELD(R, KM, Int32, "magnetic heading to fly on the leg, degrees");
RD_FIELD(R, TR, Double, "ground speed on the leg, knots");
RD_FIELD(R, CasSt, Time, "take-off time of the crew");
RD_FIELD(R, CasSPv, Time, "planned time over the start point");
RD_FIELD(R, CasNaVBT, Time, "time from take-off to the start point");
RD_FIELD(R, CasDoLnd, Time, "time from the finish point to landing");
RD_FIELD(R, CasLndV, Time, "planned landing time");
RD_FIELD(R, SumNM, Double, "distance of the timed course up to the point, NM");
RD_FIELD(R, Dvoji, Boolean, "kept in the layout, unused");
// Kr, VyskaMin and VyskaMax are the values scoring reads; these spare fields
// keep the evaluator's own values apart from the judges' corrections, and
// which of the three a judge has overridden (data/findings.h).
RD_SPARE_FIELD(R, B1, Boolean, kUnusedSpare);
RD_SPARE_FIELD(R, B2, Boolean, kUnusedSpare);
// Int1, Int2 and Sml1 keep the evaluator's counts, while Kr, VyskaMin and VyskaMax may hold a
// judge's correction. The aliases below name the same descriptors.
RD_SPARE_FIELD(R, Int1, Int32, "below-minimum findings as the evaluator read them");
inline constexpr const auto& EvalVyskaMin = Int1;
RD_SPARE_FIELD(R, Int2, Int32, "above-maximum findings as the evaluator read them");
inline constexpr const auto& EvalVyskaMax = Int2;
RD_SPARE_FIELD(R, Sml1, Int16, "circling findings as the evaluator read them");
inline constexpr const auto& EvalKr = Sml1;
// The bits add up, so 6 marks both altitude findings as corrected and 7 marks all three.
RD_SPARE_FIELD(R, Sml2, Int16, "findings a judge corrected: 1 circling, 2 below minimum, 4 above maximum");
inline constexpr const auto& Overrides = Sml2;
RD_SPARE_FIELD(R, F1, Double, kUnusedSpare);
RD_SPARE_FIELD(R, F2, Double, kUnusedSpare);
RD_SPARE_FIELD(R, Str1, Text, kUnusedSpare, 40);
RD_SPARE_FIELD(R, Str2, Text, kUnusedSpare, 40);
} // namespace cdsED

// cdsVys: results (working table). A route's values are ETP(route) for
// E1TP..E4TP and so on.
namespace cdsVys {
using R = ResultRecord;
RD_FIELD(R, Umist, Int32, "place");
RD_FIELD(R, Pocet, Int32, "position of the crew within its team");
RD_TEXT(R, Jmeno, 40, "crew name");
RD_TEXT(R, AK, 16, "team");
RD_TEXT(R, Typ, 8, "aircraft type");
RD_TEXT(R, Imatr, 8, "aircraft registration");
RD_FIELD(R, PVR, Int32, "true airspeed, knots");
RD_HEADING(R);
#define RD_ROUTE_RESULT(id, kind, member, description)                                                                 \
    inline constexpr ::rd::Family<R, ::rd::FieldStorage<::rd::FieldType::kind>::type> id = {                           \
        {RD_SERIES_MEMBER(R, id, "E1" #member, kind, E[0].member, 1, description),                                     \
         RD_SERIES_MEMBER(R, id, "E2" #member, kind, E[1].member, 2, description),                                     \
         RD_SERIES_MEMBER(R, id, "E3" #member, kind, E[2].member, 3, description),                                     \
         RD_SERIES_MEMBER(R, id, "E4" #member, kind, E[3].member, 4, description)}}
RD_ROUTE_RESULT(ETP, Int32, TP, "route's timing and gate penalties");
RD_ROUTE_RESULT(EKr, Int32, Kr, "route's circling penalties");
RD_ROUTE_RESULT(EVys, Int32, Vys, "route's altitude penalties");
RD_ROUTE_RESULT(EObj, Int32, Obj, "route's observation penalties");
RD_ROUTE_RESULT(EOst, Int32, Ost, "route's other penalties");
RD_ROUTE_RESULT(ELnd1, Int32, Lnd1, "route's first landing penalties");
RD_ROUTE_RESULT(ELnd2, Int32, Lnd2, "route's second landing penalties");
RD_ROUTE_RESULT(ELnd, Int32, Lnd, "route's landing penalties");
// This is the only route result stored as Int16.
RD_ROUTE_RESULT(ELndPom, Int16, LndPom, "route's landing penalties as reduced for the landing tie-break");
RD_ROUTE_RESULT(ETrb, Int32, Trb, "route total");
RD_ROUTE_RESULT(ETrbPrint, Int32, TrbPrint, "route total as printed");
#undef RD_ROUTE_RESULT
RD_FIELD(R, STP, Int32, "sum over the routes: timing and gate penalties");
RD_FIELD(R, SKr, Int32, "sum over the routes: circling penalties");
RD_FIELD(R, SVys, Int32, "sum over the routes: altitude penalties");
RD_FIELD(R, SObj, Int32, "sum over the routes: observation penalties");
RD_FIELD(R, SOst, Int32, "sum over the routes: other penalties");
RD_FIELD(R, SLnd, Int32, "sum over the routes: landing penalties");
// A family over SLndPruchodN, labelled SLndPruchod1..SLndPruchod4; member k is the landing sum
// with the k worst route landings left out.
RD_FAMILY(R, SLndPruchod, Int16, "landing sum without the 1..4 worst route landings");
RD_FIELD(R, SumTrb, Int32, "overall total");
RD_FIELD(R, Team, Boolean, "the row counts in a team result");
RD_FIELD(R, SumTrbTeam, Int32, "team total");
RD_FIELD(R, TiskSumTrbDr, Boolean, "the team total is printed on this row");
RD_FIELD(R, Dvoji, Boolean, "low-time crew");
RD_TEXT(R, Direct, 20, "competition director");
RD_TEXT(R, Judge, 20, "chief judge");
RD_TEXT(R, JudDir, 20, "jury president");
} // namespace cdsVys

// cdsPorSt: the automatic starting list's working table.
namespace cdsPorSt {
using R = StartOrderRecord;
RD_TEXT(R, Jmeno, 40, "crew name");
RD_TEXT(R, AK, 16, "team");
RD_TEXT(R, Typ, 8, "aircraft type");
RD_TEXT(R, Imatr, 8, "aircraft registration");
RD_FIELD(R, PVR, Int32, "true airspeed, knots");
RD_FIELD(R, PorSt, Int32, "start number");
RD_FIELD(R, PorStPom, Int32, "group as first computed, before any hand correction");
RD_FIELD(R, Strid, Int32, "turn of the crew on an aircraft it shares; 0 for an aircraft of its own");
RD_FIELD(R, Skup, Int32, "group");
RD_FIELD(R, TimeF, Int32, "take-off intervals after the first take-off");
RD_FIELD(R, CasSt, Time, "take-off time");
RD_FIELD(R, CasTaG, Time, "kept in the layout, unused");
} // namespace cdsPorSt

// cdsRev: the chief judge's review marks.
namespace cdsRev {
using R = ReviewMarkRecord;
// Sets the size of the Note text field below.
constexpr int kNoteLength = 300;
// Range 1..kRouteCount, so 0 is refused.
RD_FIELD(R, Route, Int32, "route colour: 1 red, 2 green, 3 blue, 4 yellow", 0, 1, kRouteCount);
// Minimum 1 and no maximum, so unlike cdsE::CrewId, a 0 meaning no crew is refused.
RD_FIELD(R, CrewId, Int32, "identity of the crew, as in the competitors table", 0, 1);
RD_FIELD(R, Point, Int32, "position of the point among the route's course rows", 0, 0);
RD_TEXT(R, PointName, 5, "place name of the point");
// Range 1..6, one value for each item listed.
RD_FIELD(R, Kind, Int16,
         "item: 1 passage at a boundary, 2 out of sector, 3 below minimum, 4 above maximum, 5 gate not found, "
         "6 logger gap near a gate",
         0, 1, 6);
RD_TEXT(R, Value, 40, "the value reviewed, as the review list shows it");
// Range 0..2.
RD_FIELD(R, State, Int16, "mark: 1 confirmed, 2 overruled; 0 cleared", 0, 0, 2);
// Its size is kNoteLength, 300 characters.
RD_TEXT(R, Note, kNoteLength, "the chief judge's note; required to overrule");
// Size 19 fits the format exactly: 10 characters of date, a space and 8 of time.
RD_TEXT(R, MarkedAt, 19, "when the mark was given, yyyy-MM-dd hh:mm:ss");
} // namespace cdsRev

} // namespace rd
