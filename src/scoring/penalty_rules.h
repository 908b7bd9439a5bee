#pragma once

#include "data/settings.h"

namespace rd {

// The constants one crew is scored with: the Low Time Crew values when the
// competition has that category and the crew belongs to it (GDvTrB).
struct PenaltyRules {
    qint64 takeOffSlotAfter = 0;  // GTolTOPlus
    qint64 takeOffSlotBefore = 0; // GTolTOMinus
    qint64 takeOffPerSecond = 0;  // GTrbSecTO
    qint64 takeOffMaximum = 0;    // GTrbMaxTO
    qint64 gateTolerance = 0;     // GCasTolNaCP
    qint64 gatePerSecond = 0;     // GTrbSec
    qint64 gateMaximum = 0;       // GTrbMaxCP
    qint64 untimedGateMissed = 0; // GTrbOutCP_Nemer
    qint64 lateHandIn = 0;        // GTrbLate
    qint64 belowMinimum = 0;      // GTrbVyskaMin
    qint64 belowMinimumPerFlight = 0;
    qint64 aboveMaximum = 0; // GTrbVyskaMax
    qint64 aboveMaximumPerFlight = 0;
    qint64 circling = 0; // GTrbKrouzeni
    qint64 circlingPerFlight = 0;
    qint64 landingMaximum = 0; // GMax_Lnd
};

// GDvTrB: the crew scores as a Low Time Crew.
inline bool scoresAsLowTimeCrew(const Settings& settings, bool crewDvoji)
{
    return settings.GUkaz_2_Cat && crewDvoji;
}

PenaltyRules penaltyRules(const Settings& settings, bool lowTimeCrew);

} // namespace rd
