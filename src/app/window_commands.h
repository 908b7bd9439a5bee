#pragma once

namespace rd {

// Connects the menu commands of every subsystem's windows; the program calls
// it once at start, and so does the test that every menu item has a handler.
void registerWindowCommands();

} // namespace rd
