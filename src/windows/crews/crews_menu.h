#pragma once

namespace rd {

// Connects "&Competitors", "&Wind", the "&Starting List" items and the
// "&Flight Plans" commands to their windows.
void registerCrewCommands();

} // namespace rd
