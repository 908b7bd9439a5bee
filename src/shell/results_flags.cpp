/*
 * Turns the overall-result commands into flags, each marking the run official, and turns the flags
 * back into the ordered list of results a run prints.
 */
#include "shell/results_flags.h"

namespace rd {

void ResultsFlags::ask(OverallKind kind)
{
    GOfficial = true;
    switch (kind) {
    case OverallKind::Individuals: GSolo = true; break;
    case OverallKind::AirBpTrophy: GBPTrophy = true; break;
    case OverallKind::Landing: GLnd = true; break;
    case OverallKind::Teams: GTeam = true; break;
    }
}

std::vector<OverallKind> ResultsFlags::asked() const
{
    std::vector<OverallKind> kinds;
    // Individuals and Air BP Trophy exclude each other here: with both set, only Individuals is
    // listed.
    if (GSolo)
        kinds.push_back(OverallKind::Individuals);
    else if (GBPTrophy)
        kinds.push_back(OverallKind::AirBpTrophy);
    if (GLnd)
        kinds.push_back(OverallKind::Landing);
    if (GTeam)
        kinds.push_back(OverallKind::Teams);
    return kinds;
}

} // namespace rd
