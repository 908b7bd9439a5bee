#pragma once

namespace rd {

// Connects "&Map of the Route", "&Review List" and "Import &Base Map
// (MBTiles)..." of the "Process&ing" menu to the main window.
void registerMapCommands();

} // namespace rd
