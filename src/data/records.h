#pragma once

#include "data/routes.h"

#include <QString>
#include <QtGlobal>

// The rows of the fourteen competition tables. Field names are the system's
// vocabulary; a route family (PorSt1..PorSt4) is one array indexed by route
// (index 0 = RED), stored as the four named fields.
namespace rd {

struct HeadingBlock {
    QString Nazev, Nazev1, Nazev2, Nazev3;
    bool operator==(const HeadingBlock&) const = default;
};

// Unused by any rule; kept so the table files keep their layout.
struct SpareBlock {
    bool B1 = false, B2 = false;
    qint32 Int1 = 0, Int2 = 0;
    qint16 Sml1 = 0, Sml2 = 0;
    double F1 = 0, F2 = 0;
    QString Str1, Str2;
    bool operator==(const SpareBlock&) const = default;
};

// cdsJm: one row per crew.
struct CrewRecord {
    qint32 PocetZav = 0;
    QString Jmeno, AK, Typ, Imatr;
    qint32 PVR = 0;
    qint32 PorStN[kRouteCount] = {};
    double CasStN[kRouteCount] = {};
    qint32 SkupN[kRouteCount] = {};
    qint32 SmerVN[kRouteCount] = {};
    qint32 SilaVN[kRouteCount] = {};
    double CasNaVBTN[kRouteCount] = {};
    double CasDoLNDN[kRouteCount] = {};
    double CasTaGN[kRouteCount] = {};
    qint32 PorSt = 0;
    double CasSt = 0;
    double CasPrip = 0;
    qint32 Skup = 0;
    HeadingBlock heading;
    qint32 TimeFaN[kRouteCount] = {};
    bool Vyb = false;
    bool Dvoji = false;
    QString ClrEt, Direct, Judge, JudDir;
    SpareBlock spare;
};

// cdsTrat: one row per point of every route.
struct CourseRecord {
    qint16 CisEt = 0;
    qint32 PorSt = 0;
    qint16 CisUs = 0;
    qint16 CisMi = 0;
    QString Misto;
    double Latit = 0, Long = 0;
    qint32 VyskaTP = 0;
    QString VyskaTPPrint;
    qint32 ZadanaVyskaMin = 0;
    QString ZadanaVyskaMinPrint;
    qint32 ZadanaVyskaMax = 0;
    QString ZadanaVyskaMaxPrint;
    qint32 AzimBr = 0;
    double LatitKruz = 0, LongKruz = 0;
    qint16 CircInt = 0;
    bool TaG = false, MerenyCP = false, Pl = false;
    double DelkaUs = 0, DelkaUsMap = 0;
    qint32 TUZ = 0, TUZMap = 0;
    double CasNaUs = 0, CasNaCP = 0;
    double SumDelkaUsDoCP = 0;
    double CasNaLND = 0;
    qint32 KM = 0;
    double TR = 0, SumNM = 0;
    double DelkaUsOK = 0;
    qint32 TUZ_OK = 0;
    double CasSPv = 0, CasProTaG = 0;
    double SirBrLetExt = 0;
    QString Pozn;
    bool Dvoji = false;
    HeadingBlock heading;
    QString Direct, Judge, JudDir;
    bool Circ = false;
    SpareBlock spare;

    // A distance or track measured on the map wins over the computed one.
    void updateEffectiveLeg()
    {
        DelkaUsOK = DelkaUsMap > 0 ? DelkaUsMap : DelkaUs;
        TUZ_OK = TUZMap < 1 ? TUZ : TUZMap;
    }
};

// cdsVitr: wind per route and group.
struct WindRecord {
    qint16 CisEt = 0, Skp = 0, Smer = 0, RychlKT = 0;
    double CasNaVBT = 0, CasDoLND = 0, CasTaG = 0, CasStSkp = 0;
    qint32 CisVed = 0;
    bool Dvoji = false;
    QString Direct, Judge, JudDir;
    HeadingBlock heading;
    SpareBlock spare;
};

constexpr int kLandingItems = 6;

// cdsE1..cdsE4: one row per start number of a route.
struct RouteCrewRecord {
    qint32 CisEt = 0, PorSt = 0;
    qint16 Skp = 0;
    QString Jmeno, AK, Typ, Imatr;
    qint32 PVR = 0;
    bool TrEr = false;
    qint32 CisUsTrEr = 0;
    qint32 SmerVetru = 0;
    QString SmerVetruPrint;
    qint32 RychlVetru = 0;
    HeadingBlock heading;
    QString JmLet, ColorEt;
    qint16 Dekl = 0;
    double CasDoLnd = 0;
    qint32 TrbTP = 0, STrbTP = 0;
    qint32 TrbVyskaMin = 0, STrbVyskaMin = 0, TrbVyskaMax = 0, STrbVyskaMax = 0, STrbVysky = 0;
    qint32 TrbKrouzeni = 0, STrbKrouzeni = 0;
    qint32 TrbFotoCP = 0, TrbFotoTrat = 0, TrbZn = 0, STrbObj = 0;
    qint32 TrbObalka = 0, TrbNeInstr = 0, TrbNeMonitor = 0, TrbSafety = 0, STrbOst = 0;
    // Index 0 = first landing, 1 = second landing.
    QString AreaLetter[2];
    qint32 TrbLndMetry[2] = {};
    bool TrbLndB[2][kLandingItems] = {};
    qint32 TrbLnd[2][kLandingItems] = {};
    qint32 STrbLnd[2] = {};
    qint32 STrbLndCelk = 0, TrbCelk = 0, Umist = 0;
    bool Tisk = false, Vyber = false, Dvoji = false;
    QString Direct, Judge, JudDir;
    SpareBlock spare;
    bool operator==(const RouteCrewRecord&) const = default;
};

// cdsE1D..cdsE4D: one row per crew and point of a route.
struct RouteDetailRecord {
    qint32 CisEt = 0, PorSt = 0, CisMi = 0;
    qint16 CisUs = 0;
    QString Mi;
    qint32 KlicCis6 = 0, AzimBr = 0;
    bool TaG = false, MerenyCP = false, Pl = false;
    double CasV = 0, CasA = 0;
    qint32 VyskaTP = 0;
    QString VyskaTPPrint;
    qint32 ZadanaVyskaMin = 0;
    QString ZadanaVyskaMinPrint;
    qint32 ZadanaVyskaMax = 0;
    QString ZadanaVyskaMaxPrint;
    qint16 Kr = 0, TrbKr = 0;
    qint32 VyskaMin = 0, VyskaMax = 0, TrbVyskaMin = 0, TrbVyskaMax = 0;
    qint16 TrbTP = 0;
    double DelkaUsOK = 0, TUZ_OK = 0;
    double CasNaUs = 0, CasNaCP = 0, CasNaCPZero = 0;
    double SumDelkaUsDoCP = 0;
    qint32 KM = 0;
    double TR = 0;
    double CasSt = 0, CasSPv = 0, CasNaVBT = 0, CasDoLnd = 0, CasLndV = 0;
    double SumNM = 0;
    bool Dvoji = false;
    SpareBlock spare;
};

// cdsVys: working table of the results.
struct ResultRecord {
    struct Route {
        qint32 TP = 0, Kr = 0, Vys = 0, Obj = 0, Ost = 0, Lnd1 = 0, Lnd2 = 0, Lnd = 0;
        qint16 LndPom = 0;
        qint32 Trb = 0, TrbPrint = 0;
    };
    qint32 Umist = 0, Pocet = 0;
    QString Jmeno, AK, Typ, Imatr;
    qint32 PVR = 0;
    HeadingBlock heading;
    Route E[kRouteCount];
    qint32 STP = 0, SKr = 0, SVys = 0, SObj = 0, SOst = 0, SLnd = 0;
    qint16 SLndPruchodN[kRouteCount] = {};
    qint32 SumTrb = 0;
    bool Team = false;
    qint32 SumTrbTeam = 0;
    bool TiskSumTrbDr = false;
    bool Dvoji = false;
    QString Direct, Judge, JudDir;
};

// cdsPorSt: working table of the automatic starting list.
struct StartOrderRecord {
    QString Jmeno, AK, Typ, Imatr;
    qint32 PVR = 0, PorSt = 0, PorStPom = 0, Strid = 0, Skup = 0, TimeF = 0;
    double CasSt = 0, CasTaG = 0;
};

// cdsRev: the chief judge's marks on review items, one row per item marked,
// found again by route, crew identity, point, kind and value. A mark whose
// item no longer exists stays as history and counts for nothing.
struct ReviewMarkRecord {
    qint32 Route = 0;
    qint32 CrewId = 0;
    qint32 Point = 0;
    QString PointName;
    qint16 Kind = 0;
    QString Value;
    qint16 State = 0;
    QString Note;
    QString MarkedAt;
};

// The crew identity of cdsJm::CrewId and cdsE::CrewId.
inline qint32 crewIdOf(const CrewRecord& crew)
{
    return crew.spare.Int1;
}
inline qint32 crewIdOf(const RouteCrewRecord& row)
{
    return row.spare.Int1;
}
inline bool withdrawnFrom(const CrewRecord& crew, int route)
{
    return (crew.spare.Sml1 >> (route - 1)) & 1;
}

} // namespace rd
