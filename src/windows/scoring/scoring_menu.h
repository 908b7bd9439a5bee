#pragma once

namespace rd {

// Connects the commands of the "&Penalties" and "&Landing" menus: the
// debriefing forms, the four penalty entry modes, the penalty report and
// the two landings.
void registerScoringCommands();

} // namespace rd
