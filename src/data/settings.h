#pragma once

#include "data/records.h"

#include <QString>

namespace rd {

// What a change flag of 7GR.dat says is stale.
enum class Stale {
    Timetable,   // GZmCasyN: the crews' timetables of the route
    Course,      // GZmTrN: the route's legs (its course changed)
    CourseMarks, // GZmTrPlN: the validity marks that the detail rows copy
    Wind,        // GZmVitrN: the wind given to the crews
    Evaluation,  // GZmCisUsMiN: a point changed after the loggers were read
    RouteCrews,  // GZmJmDoEx: what the route tables copy of the crews (every route)
};

struct SettingsLine;

// The competition settings kept in the one-line file 7GR.dat. Members keep
// the G names; a route family is an array indexed by route (0 = RED). The
// initial values are the defaults of a new competition. Decimal texts are
// held with "." here; windows show them with the locale's separator.
struct Settings {
    static constexpr const char* kLayoutVersion = "07.00.01";

    QString versionRead = QString::fromLatin1(kLayoutVersion); // GCisVerStrNactene_z_Dat
    qint32 versionNumberRead = 70001;                          // GCisVerIntPrevedene_z_Dat

    qint32 GCisEt = 1;
    QString GNazev = QStringLiteral("New Competition - Name");
    QString GNazev1 = QStringLiteral("New Competition - Place and Date");
    QString GNazev2 = QStringLiteral("Category unlimited");
    QString GNazev3 = QStringLiteral("Category advanced");
    qint16 GPorSt = 0;
    double GIntSt[kRouteCount] = {5 / 1440.0, 5 / 1440.0, 5 / 1440.0, 5 / 1440.0};
    double GCasNaPrip[kRouteCount] = {20 / 1440.0, 20 / 1440.0, 20 / 1440.0, 20 / 1440.0};
    double GCasNaPripB[kRouteCount] = {30 / 1440.0, 30 / 1440.0, 30 / 1440.0, 30 / 1440.0};
    qint32 GDifCas = 0;
    qint16 GDekl = 0;
    qint16 GDelkaTr[kRouteCount] = {};
    double GCasNavic[kRouteCount] = {40 / 1440.0, 40 / 1440.0, 40 / 1440.0, 40 / 1440.0};
    bool Gcb[kRouteCount] = {}; // GcbRed, GcbGreen, GcbBlue, GcbYellow
    bool GZmPVR = false;

    // The change flags; only the competition's markStale / clearStale and
    // the settings line write them. A route outside 1..4 is never stale.
    bool isStale(Stale what, int route = 0) const;

private:
    friend class Competition;
    friend struct SettingsLine;
    bool* flag(Stale what, int route);

    bool GZmJmDoEx = false;
    bool GZmCasy[kRouteCount] = {};
    bool GZmTr[kRouteCount] = {};
    bool GZmTrPl[kRouteCount] = {};
    bool GZmVitr[kRouteCount] = {};
    bool GZmCisUsMi[kRouteCount] = {};

public:
    QString GJmenoLet[kRouteCount];
    qint16 GPocetPosDoDr = 2;
    bool GUkaz_2_Cat = false;
    qint32 GTolTOPlus = 60, GTolTOPlusB = 60, GTolTOMinus = 0, GTolTOMinusB = 0;
    qint32 GTrbMaxTO = 100, GTrbMaxTOB = 100, GTrbSecTO = 3, GTrbSecTOB = 3;
    qint32 GCasTolNaCP = 2, GCasTolNaCPB = 2, GTrbSec = 3, GTrbSecB = 3;
    qint32 GTrbOutCP_Mer = 100, GTrbOutCP_MerB = 100, GTrbMaxCP = 100, GTrbMaxCPB = 100;
    qint32 GTrbOutCP_Nemer = 100, GTrbOutCP_NemerB = 100;
    qint32 GTrbVyskaMin = 200, GTrbVyskaMinZaLet = 200, GTrbVyskaMax = 200, GTrbVyskaMaxZaLet = 200;
    qint32 GTrbKrouzeni = 100, GTrbKrouzeniB = 100, GTrbKrouzeniZaLet = 1000, GTrbKrouzeniZaLetB = 1000;
    qint32 GTrbLate = 300;
    QString GSirBrTO = QStringLiteral("200");
    QString GSirBrLet = QStringLiteral("1.00");
    QString GSirLinSP = QStringLiteral("2.00");
    QString GSirLinTP = QStringLiteral("3.00");
    QString GPolomerTP = QStringLiteral("0.01");
    QString GCasPoCP = QStringLiteral("045");
    qint32 GOut1 = 200, GOut1B = 200, GPWR = 50, GPWRB = 50;
    qint32 GNo_TaG = 200, GNo_TaGB = 200, GAfter_TaG = 200, GAfter_TaGB = 200;
    qint32 GNo_LND = 300, GNo_LNDB = 300, GAbn = 150, GAbnB = 150, GMax_Lnd = 300, GMax_LndB = 300;
    QString GDirector, GJudge, GJury;
    double GCasDoLND[kRouteCount] = {20 / 1440.0, 20 / 1440.0, 20 / 1440.0, 20 / 1440.0};
    double GCasDoLNDB[kRouteCount] = {20 / 1440.0, 20 / 1440.0, 20 / 1440.0, 20 / 1440.0};
    bool GKmlCasy = true;
    bool GKmz = false;
    qint32 GArea[8] = {10, 20, 30, 40, 60, 80, 100, 120}; // GAreaA..GAreaH
    qint32 GAreaX = 60, GAreaY = 120;
    qint16 GPorCisEt[kRouteCount] = {1, 2, 3, 4}; // GPorCisEtR, G, B, Y
    bool GDvePrist = false;
    bool GShowPrnDialog = true;
    bool GLinieInbTrack = false;
    // The web text of the printed footers; kept after the fixed fields of
    // the line, and only when not empty, so other readers see the old line.
    QString GWww;
    // Print each crew's flight map on its debriefing form. Kept after the web
    // text, and only when on, so the line stays as other readers know it.
    bool GMapaBL = false;

    bool operator==(const Settings&) const = default;
};

// Texts of the settings that may not hold the field separator or a line break.
constexpr int kSettingsFieldCount = 138;
// The longest web text of the printed footers (GWww).
constexpr int kWebTextLength = 60;

} // namespace rd
