#pragma once

#include <QString>

#include <map>

namespace rd {

// Position and size a bigger window keeps between runs; width only where the
// window stores one.
struct WindowGeometry {
    int left = 0;
    int top = 0;
    int height = 0;
    int width = -1; // -1: not stored for this window
};

// The program settings file rallydesk.ini: the last competition directory,
// the geometry of the bigger windows and how CSV files are written.
struct ProgramSettings {
    QString lastDir;
    // A spreadsheet set to a decimal comma reads ";" as the separator: the
    // office sets it once for its computers, not per file.
    QChar csvSeparator = u',';
    // Keyed by the key prefix: "JmenaDv", "Trat", "PorStMan", "PorStSemi", "NP", "BL", "GPX".
    std::map<QString, WindowGeometry> windows;

    // Every key at its default; `rootDefault` is the last directory of a first start.
    static ProgramSettings defaults(const QString& rootDefault);
    WindowGeometry& window(const QString& prefix) { return windows[prefix]; }
};

inline const QString kProgramSettingsFileName = QStringLiteral("rallydesk.ini");

// Beside the program when that directory (or the file in it) is writable,
// else in the user's configuration directory.
QString programSettingsPath(const QString& programDir, const QString& userConfigDir);

// Missing or nonsense keys take their defaults; a missing file gives all defaults.
ProgramSettings readProgramSettings(const QString& path, const QString& rootDefault);
// False when the file could not be written.
bool writeProgramSettings(const QString& path, const ProgramSettings& settings);

inline const QString kIniNotSaved = QStringLiteral("It is not possible save the IniFile!");

} // namespace rd
