#pragma once

#include <QString>

namespace rd {

// Where the program lives; every folder ends with "/".
//
// Run from its build folder, the program keeps its competitions in
// DATA_RallyDesk beside its bin folder and its manual in Manual_RallyDesk.
// Installed (a share/rallydesk folder beside bin), the shared files are read
// from there and the competitions live in the user's own data folder.
struct ProgramPaths {
    QString programDir;  // directory of the executables
    QString rootDefault; // last directory when none is usable (the home directory)
    QString shareDir;    // installed: <prefix>/share/rallydesk/; empty in the build folder
    QString userDataDir; // installed: the user's data folder for competitions

    bool installed() const { return !shareDir.isEmpty(); }
    // The folder of competitions, where the example sits.
    QString dataDir() const;
    // The user manual; it need not exist.
    QString manualFile() const;
    // The main window's background picture; it need not exist.
    QString pictureFile() const;
    // The example as shipped, copied into dataDir() on the first start; empty
    // when the program runs from its build folder.
    QString exampleSource() const;
};

inline const QString kShareSubdir = QStringLiteral("share/rallydesk/");
inline const QString kUserDataName = QStringLiteral("rallydesk");

// Decides the layout from the program's directory: installed when
// ../share/rallydesk is a folder beside it. `userDataRoot` is the user's XDG
// data directory (~/.local/share); competitions go into its "rallydesk" folder.
ProgramPaths locateProgram(const QString& programDir, const QString& home, const QString& userDataRoot);

// The program settings file: installed, always in the user's configuration
// folder (never in /usr/bin, not even for root); else as programSettingsPath.
QString settingsPathFor(const ProgramPaths& paths, const QString& userConfigDir);

} // namespace rd
