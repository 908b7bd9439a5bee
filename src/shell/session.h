#pragma once

#include "common/program_info.h"
#include "common/user_dialogs.h"
#include "data/competition.h"
#include "shell/menu_commands.h"
#include "shell/program_paths.h"
#include "shell/program_settings.h"
#include "shell/results_flags.h"
#include "workflows/course_workflows.h"

#include <QString>

namespace rd {

// The first activation's choice: the stored last directory when it holds a
// complete competition and is not the program's own directory; otherwise the
// example competition in the data folder, or the data folder, or the root default.
QString firstActivationDirectory(const QString& lastDir, const ProgramPaths& paths);

// The user manual; empty when it is not there.
QString manualPath(const ProgramPaths& paths);
inline const QString kHelpMissing =
    QStringLiteral("The help file is provided together with install pack as \"Manual RallyDesk.pdf\".");
// The manual is there but nothing on this system shows PDF files.
inline QString noManualViewer(const QString& manual)
{
    return QStringLiteral("No viewer for PDF files was found. The manual is the file \"%1\".").arg(manual);
}

// Where the directory chooser starts: the data folder; without one, the parent
// of the program's directory, or the home directory when installed.
QString chooserStartDirectory(const ProgramPaths& paths);

enum class ChooserMode { None, Open, New };
enum class Official { Director, Judge, Jury };

// What every activation of the main window shows.
struct ActivationView {
    QString caption;
    QString statusPath;      // "  Path:  " + directory
    QString routeButtons[4]; // "RE&D route = 1" ...
    int routeToPress = 1;    // GCisEt
};

// The main window's workflow over one competition: start-up, "&Open",
// "&New", "Cancel", route selection, headings and officials, closing.
// Windows call it and show what it returns; it holds every rule.
class Session {
public:
    Session(Competition& competition, UserDialogs& dialogs, ProgramPaths paths);

    Competition& competition;
    UserDialogs& dialogs;
    const ProgramPaths paths;

    bool firstLoad = true;       // GPrvniNacteni: no route selected since start
    bool headingsEdited = false; // GZmNazvu
    ChooserMode chooser = ChooserMode::None;
    QString chooserDir;             // the directory selected in the chooser
    QString previousDir;            // GPredLastDir
    int selectedRoute = 0;          // 0 until a route button is pressed
    bool mustQuit = false;          // a competition of another layout was met: the program ends
    bool resultsCorrection = false; // GOprVysl: a development switch of the overall results, not stored
    ResultsFlags results;           // what the results menu and panels asked for
    CourseState course;             // GTrat and GZkTr of the course commands
    bool routeCheckedSinceSelection = false;

    bool competitionLoaded() const { return competition.tablesOpen && !competition.cdsChybi; }
    StoreState storeState() const;
    MenuInputs menuInputs() const;
    // The directory the process should keep as its current one.
    QString currentDirectory() const;

    // --- start-up ---
    void firstActivation(const QString& lastDir);
    ActivationView activationView() const;
    // A route button; false puts the window into its no-competition state.
    bool selectRoute(int route);

    // --- "&Open", "&New", "OK", "New", "Cancel" ---
    // Saves and closes an open competition and returns the chooser's start directory.
    QString beginChoosing(ChooserMode mode);
    void chooserDirectoryChanged(const QString& dir);
    bool confirmOpen();
    // After true the window opens the heading editor.
    bool confirmNew();
    void cancelChoosing();

    // After a save was refused because another program saved the
    // competition meanwhile: offers to read it again from its files (what
    // was not saved here is dropped). True when it was read again.
    bool offerReloadAfterConflict();

    // --- headings and officials ---
    void setHeadingLine(int line, const QString& text); // line 0 or 1
    void setOfficial(Official which, const QString& text);
    QString official(Official which) const;
    // The web text printed in every page footer (GWww); empty prints nothing.
    void setWebText(const QString& text);
    // Copies headings and officials into the route tables when they were edited.
    bool copyHeadingsIfEdited();
    // The route-number panel: stores a number 1..4 of a route 1..4.
    void setRouteNumber(int route, int number);

    // --- closing ---
    // Writes the program settings (a failure is told and closing goes on),
    // then saves an open competition: tables first, then 7GR.dat.
    void closeProgram(ProgramSettings& programSettings, const QString& iniPath);

private:
    void leaveToNoCompetition();
    void loadDirectory(const QString& dir);
};

// Window managers centre titles themselves, so no padding in front.
inline const QString kMainCaption = QStringLiteral("Program RALLYDESK - FAI  Rally Flying");
inline const QString kReloadAfterConflict =
    QStringLiteral("Read the competition again from its files? What was changed here since the last save is dropped.");
inline const QString kStatusPathPrefix = QStringLiteral("  Path:  ");

} // namespace rd
