/*
 * Builds one crew's scoring constants by copying settings, taking the B-suffixed setting for each
 * value that has a separate Low Time Crew variant when b is true.
 */
#include "scoring/penalty_rules.h"

namespace rd {

PenaltyRules penaltyRules(const Settings& s, bool b)
{
    PenaltyRules r;
    r.takeOffSlotAfter = b ? s.GTolTOPlusB : s.GTolTOPlus;
    r.takeOffSlotBefore = b ? s.GTolTOMinusB : s.GTolTOMinus;
    r.takeOffPerSecond = b ? s.GTrbSecTOB : s.GTrbSecTO;
    r.takeOffMaximum = b ? s.GTrbMaxTOB : s.GTrbMaxTO;
    r.gateTolerance = b ? s.GCasTolNaCPB : s.GCasTolNaCP;
    r.gatePerSecond = b ? s.GTrbSecB : s.GTrbSec;
    r.gateMaximum = b ? s.GTrbMaxCPB : s.GTrbMaxCP;
    // These have one value for both categories.
    r.untimedGateMissed = s.GTrbOutCP_Nemer;
    r.lateHandIn = s.GTrbLate;
    r.belowMinimum = s.GTrbVyskaMin;
    r.belowMinimumPerFlight = s.GTrbVyskaMinZaLet;
    r.aboveMaximum = s.GTrbVyskaMax;
    r.aboveMaximumPerFlight = s.GTrbVyskaMaxZaLet;
    // The circling and landing values switch with b, unlike the hand-in and altitude values above.
    r.circling = b ? s.GTrbKrouzeniB : s.GTrbKrouzeni;
    r.circlingPerFlight = b ? s.GTrbKrouzeniZaLetB : s.GTrbKrouzeniZaLet;
    r.landingMaximum = b ? s.GMax_LndB : s.GMax_Lnd;
    return r;
}

} // namespace rd
