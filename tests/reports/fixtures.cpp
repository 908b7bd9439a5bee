/*
 * Builds deterministic in-memory data for the report tests. It provides a fully filled
 * CommonHeading, crew names and a competitor base. The per-layout builders extend that base with
 * their own fields and, for master-detail layouts, attach one detail list per row through
 * setDetail. Every value is a function of the row index, so a test can predict the printed text.
 * Times are fractions of a day from hms, the form TextFormat::Time prints, and many strings carry
 * accented letters decoded from UTF-8.
 */
#include "fixtures.h"

namespace fixtures {

namespace {
// Seconds since midnight divided by 86400: hms(9, 2) is 32520 / 86400, about 0.3764.
double hms(int h, int m, int s = 0)
{
    return (h * 3600 + m * 60 + s) / 86400.0;
}
} // namespace

// Fills every field with fixed text; only the title is passed in, so each test can set its own.
CommonHeading heading(const QString& title)
{
    CommonHeading h;
    h.name1 = QString::fromUtf8("Mistrovství ČR v navigačním létání");
    h.name2 = QString::fromUtf8("Hradec Králové, 12. – 14. 6. 2025");
    h.title = title;
    h.judge = QString::fromUtf8("Jiří Černý");
    h.judgeCaption = "chief judge";
    h.director = QString::fromUtf8("Květa Šťastná");
    h.directorCaption = "competition director";
    h.jury = "Hans Müller";
    h.juryCaption = "jury president";
    h.program = "RallyDesk";
    h.web = "rallydesk.example.org";
    return h;
}

// i % 10 picks the first name and (i / 10) % 5 the second. From i = 10 on, the index is appended
// so names stay distinct; for example, i = 23 takes first[3] and second[2] and ends in " 23".
QString crewName(int i)
{
    static const char* first[] = {"Petr Dvořák",    "Jan Novák",       "Řehoř Šťastný",    "Eva Kůrková",
                                  "Tomáš Žák",      "Lucie Čermáková", "Marek Bělohlávek", "Zdeněk Hůla",
                                  "Anna Růžičková", "Ondřej Vávra"};
    static const char* second[] = {"Karel Malý", "Jitka Horáková", "Pavel Kříž", "Ivo Šebek", "Věra Nová"};
    return QString::fromUtf8(first[i % 10]) + " / " + QString::fromUtf8(second[(i / 10) % 5])
           + (i >= 10 ? QStringLiteral(" %1").arg(i) : QString());
}

// Values cycle with the index: the team over four entries, and the type on i % 3, giving the
// second type only when that is 0. The registration uses the letter 'A' + i % 26 and the
// zero-padded index, so i = 3 gives "OK-D03". PVR stays within 80..119, and Dvoji is true for
// every fifth row starting at 0.
MemoryRows competitors(int n)
{
    static const char* teams[] = {"Aeroklub Hradec", "Aeroklub Příbram", "LK Kolín", "Aeroklub Žamberk"};
    MemoryRows rows;
    for (int i = 0; i < n; ++i)
        rows.append({{"Jmeno", crewName(i)},
                     {"AK", QString::fromUtf8(teams[i % 4])},
                     {"Typ", i % 3 ? "C-152" : "Z-142"},
                     {"Imatr", QStringLiteral("OK-%1").arg(QChar(u'A' + i % 26))
                                   + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))},
                     {"PVR", 80 + (i * 7) % 40},
                     {"Dvoji", i % 5 == 0},
                     {"PocetZav", i + 1}});
    return rows;
}

// Six crews start two minutes apart from 9:00, with CasPrip 30 minutes earlier; crew 5, for
// example, has 9:10 and 8:40. Skup is 1 for the first four and 2 for the last two, so the group
// changes once.
MemoryRows startingList()
{
    MemoryRows rows = competitors(6);
    for (int i = 0; i < 6; ++i) {
        QVariantMap& r = rows.row(i);
        r["PorSt"] = i + 1;
        r["Skup"] = i < 4 ? 1 : 2;
        r["CasSt"] = hms(9, 2 * i);
        r["CasPrip"] = hms(8, 30 + 2 * i);
        r["Vyb"] = true;
    }
    return rows;
}

// Skp groups crews by four, and crew 1 alone gets zero wind. Each crew has six points whose
// CasNaCPZero is the running sum of the CasNaUs legs from 8:00, in minutes and seconds: 8:00 +
// 9:20 = 17:20, up to 46:06 + 7:02 = 53:08. CasV adds that sum to the crew's start, so crew 0
// reaches TP 01 at 9:17:20.
MemoryRows flightPlanCrews(int n)
{
    MemoryRows rows = competitors(n);
    for (int i = 0; i < n; ++i) {
        QVariantMap& r = rows.row(i);
        r["PorSt"] = i + 1;
        r["Skp"] = 1 + i / 4;
        r["SmerVetru"] = i == 1 ? 0 : 45;
        r["RychlVetru"] = i == 1 ? 0 : 12;
        r["Dekl"] = 4;
        r["CasDoLnd"] = hms(0, 30);
        const double t0 = hms(9, 2 * i);
        struct P {
            int us, mi;
            const char* name;
            int az;
            double tr;
            int tp, min, max;
            double leg, zero;
        } pts[] = {
            {0, 2, "SP", 0, 0, 0, 500, 99999, 0, hms(0, 8)},
            {1, 4, "TP 01", 132, 96.5, 1200, 500, 1500, hms(0, 9, 20), hms(0, 17, 20)},
            {2, 6, "iFP", 270, 101.2, 0, 500, 99999, hms(0, 6, 5), hms(0, 23, 25)},
            {3, 7, "iSP", 0, 90, 0, 0, 99999, hms(0, 10), hms(0, 33, 25)},
            {4, 4, "TP 02", 15, 88.0, 1500, 800, 2500, hms(0, 12, 41), hms(0, 46, 6)},
            {5, 5, "FP", 201, 93.3, 0, 0, 99999, hms(0, 7, 2), hms(0, 53, 8)},
        };
        std::vector<QVariantMap> detail;
        for (const P& p : pts)
            detail.push_back({{"CisUs", p.us},
                              {"CisMi", p.mi},
                              {"Mi", p.name},
                              {"AzimBr", p.az},
                              {"TR", p.tr},
                              {"VyskaTP", p.tp},
                              {"ZadanaVyskaMin", p.min},
                              {"ZadanaVyskaMax", p.max},
                              {"CasNaUs", p.leg},
                              {"CasNaCPZero", p.zero},
                              {"CasV", t0 + p.zero},
                              {"CasSt", t0}});
        rows.setDetail(i, detail);
    }
    return rows;
}

// A flat list of five course points with no detail rows. The altitude limits are given as
// ready-printed strings, unlike VyskaTP.
MemoryRows courseRows()
{
    struct C {
        int us, mi;
        const char* name;
        double lat, lon;
        int tp;
        const char* min;
        const char* max;
        double dist;
        int tuz, az;
    } pts[] = {
        {0, 1, "T/O", 50.2400, 15.8450, 0, "", "", 0, 0, 0},
        {0, 2, "SP", 50.3012, 15.9120, 0, "500", "", 0, 0, 0},
        {1, 4, "TP 01", 50.4210, 16.1033, 1200, "500", "1500", 10.2, 45, 45},
        {2, 4, "TP 02", 50.3550, 16.3301, 1500, "800", "2500", 9.7, 112, 112},
        {3, 5, "FP", 50.2500, 15.9999, 0, "", "", 14.1, 243, 243},
    };
    MemoryRows rows;
    for (const C& c : pts)
        rows.append({{"CisUs", c.us},
                     {"CisMi", c.mi},
                     {"Misto", c.name},
                     {"Latit", c.lat},
                     {"Long", c.lon},
                     {"VyskaTP", c.tp},
                     {"ZadanaVyskaMinPrint", c.min},
                     {"ZadanaVyskaMaxPrint", c.max},
                     {"DelkaUsOK", c.dist},
                     {"TUZ_OK", c.tuz},
                     {"AzimBr", c.az}});
    return rows;
}

MemoryRows debriefingCrews(int n)
{
    MemoryRows rows = competitors(n);
    for (int i = 0; i < n; ++i) {
        QVariantMap& r = rows.row(i);
        r["PorSt"] = i + 1;
        // Every field listed here and all twelve TrbLnd1k/TrbLnd2k fields start at zero, so only
        // the values set below are non-zero.
        const char* zero[] = {"TrbFotoCP",    "TrbFotoTrat", "TrbZn",        "TrbObalka",   "TrbNeInstr",
                              "TrbNeMonitor", "TrbSafety",   "TrbLnd1Metry", "TrbLnd2Metry"};
        for (const char* f : zero)
            r[f] = 0;
        for (int k = 1; k <= 6; ++k) {
            r[QStringLiteral("TrbLnd1%1").arg(k)] = 0;
            r[QStringLiteral("TrbLnd2%1").arg(k)] = 0;
        }
        // The subtotals agree with the detail rows below. STrbTP 9 is 3 + 6, STrbKrouzeni 200 and
        // STrbVyskaMax 100 come from the TP 01 and TP 02 rows, and STrbLnd1 80 is 30 + 50. TrbCelk
        // 509 adds all six non-zero subtotals.
        r["TrbFotoCP"] = 20;
        r["STrbObj"] = 20;
        r["TrbSafety"] = 100;
        r["STrbOst"] = 100;
        r["TrbLnd1Metry"] = 30;
        r["TrbLnd13"] = 50;
        r["STrbLnd1"] = 80;
        r["STrbLnd2"] = 0;
        r["STrbTP"] = 9;
        r["STrbKrouzeni"] = 200;
        r["STrbVyskaMin"] = 0;
        r["STrbVyskaMax"] = 100;
        r["TrbCelk"] = 9 + 200 + 100 + 20 + 100 + 80;
        const double t0 = hms(9, 2 * i);
        struct P {
            int mi;
            const char* name;
            bool pl;
            int trbTP, kr, vmin, vmax;
            double planned, actual;
        } pts[] = {
            {1, "T/O", true, 0, 0, 0, 0, 0, i == 0 ? 0 : 0.5}, {2, "SP", true, 3, 0, 0, 0, 8, 8.05},
            {4, "TP 01", true, 6, 200, 0, 0, 17, 17.1}, {4, "TP 02", false, 0, 0, 0, 100, 30, 0},
            {5, "FP", true, 0, 0, 0, 0, 40, 40},        {8, "LND", true, 0, 0, 0, 0, 55, 56},
        };
        // Planned and actual times are minutes after the crew's start, converted by / 1440. An
        // actual of 0 stores 0.0, which the Time format prints empty; this applies to TP 02 and to
        // crew 0's T/O.
        std::vector<QVariantMap> detail;
        for (const P& p : pts)
            detail.push_back({{"CisMi", p.mi},
                              {"Mi", p.name},
                              {"Pl", p.pl},
                              {"TrbTP", p.trbTP},
                              {"TrbKr", p.kr},
                              {"TrbVyskaMin", p.vmin},
                              {"TrbVyskaMax", p.vmax},
                              {"CasV", t0 + p.planned / 1440.0},
                              {"CasA", p.actual > 0 ? t0 + p.actual / 1440.0 : 0.0}});
        rows.setDetail(i, detail);
    }
    return rows;
}

// TrbCelk repeats the sum of the subtotals: i = 3 gives 30 + 200 + 23 + 50 = 303.
MemoryRows routeResults(int n)
{
    MemoryRows rows = competitors(n);
    for (int i = 0; i < n; ++i) {
        QVariantMap& r = rows.row(i);
        r["Umist"] = i + 1;
        r["STrbTP"] = 10 * i;
        r["STrbKrouzeni"] = i % 3 ? 0 : 200;
        r["STrbVysky"] = 0;
        r["STrbObj"] = 20 + i;
        r["STrbOst"] = 0;
        r["STrbLndCelk"] = 50;
        r["TrbCelk"] = 10 * i + (i % 3 ? 0 : 200) + 20 + i + 50;
    }
    return rows;
}

// SumTrb is E1Trb + E2Trb (300 + 2i) without E3Trb. E1Lnd and E2Lnd are the sums of their two
// parts, and SLnd is 10 + 20.
MemoryRows overallResults(int n)
{
    MemoryRows rows = competitors(n);
    for (int i = 0; i < n; ++i) {
        QVariantMap& r = rows.row(i);
        r["Umist"] = i + 1;
        r["E1Trb"] = 100 + i; // RED
        r["E2Trb"] = 200 + i; // GREEN
        r["E3Trb"] = 300 + i; // BLUE, not ticked in some tests
        r["E1Lnd"] = 10;
        r["E2Lnd"] = 20;
        r["E1Lnd1"] = 4;
        r["E1Lnd2"] = 6;
        r["E2Lnd1"] = 11;
        r["E2Lnd2"] = 9;
        r["SLnd"] = 30;
        r["SumTrb"] = 300 + 2 * i;
    }
    return rows;
}

// Two teams of three: Umist is 1 then 2, and Pocet counts 1 to 3 within each team. SumTrbTeam is
// 100 + 200 + 300 = 600 and 400 + 500 + 600 = 1500. TiskSumTrbDr is true only on each team's third
// row.
MemoryRows teamResults()
{
    MemoryRows rows;
    const char* names[] = {"Petr Dvořák", "Jan Novák", "Eva Kůrková", "Tomáš Žák", "Anna Růžičková", "Ondřej Vávra"};
    for (int i = 0; i < 6; ++i) {
        const int pocet = i % 3 + 1;
        rows.append({{"Umist", i / 3 + 1},
                     {"Pocet", pocet},
                     {"AK", i < 3 ? QString::fromUtf8("Aeroklub Příbram") : QStringLiteral("LK Kolín")},
                     {"Jmeno", QString::fromUtf8(names[i])},
                     {"SumTrb", 100 * (i + 1)},
                     {"SumTrbTeam", i < 3 ? 600 : 1500},
                     {"TiskSumTrbDr", pocet == 3}});
    }
    return rows;
}

// Two crews, each with a start order, a name and three penalty fields. One has only STrbKrouzeni
// non-zero; the other has only STrbVyskaMin and STrbVyskaMax non-zero.
MemoryRows penaltyCrews()
{
    return MemoryRows({
        {{"PorSt", 3},
         {"Jmeno", QString::fromUtf8("Řehoř Šťastný")},
         {"STrbKrouzeni", 200},
         {"STrbVyskaMin", 0},
         {"STrbVyskaMax", 0}},
        {{"PorSt", 7}, {"Jmeno", "Jan Novák"}, {"STrbKrouzeni", 0}, {"STrbVyskaMin", 100}, {"STrbVyskaMax", 50}},
    });
}

} // namespace fixtures
