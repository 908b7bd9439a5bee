#pragma once

namespace rd {

// Connects "GAC F&iles Download", "GPX File Downl&oad" and "&Export -
// Tracks and Times to Google Earth (kml)" to the main window.
void registerEvaluationCommands();

} // namespace rd
