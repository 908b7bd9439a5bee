#pragma once

#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace rd {

// Every command of the main window's menu, top-level menus included.
enum class MenuCommand {
    CompetitionMenu,
    Open,
    New,
    RenameCompetition,
    OfficialsStaff,
    RouteNumber,
    Exit,
    Competitors,
    RouteMenu,
    Coordinates,
    DataFromMap,
    ReadCourse,
    StartingListMenu,
    StartingListAutomatic,
    StartingListManual,
    StartingListPrint,
    Wind,
    FlightPlansMenu,
    FlightPlanZeroNoLegs,
    FlightPlanZeroLegs,
    FlightPlanRealNoLegs,
    FlightPlanRealLegs,
    ComputeTimetable,
    ProcessingMenu,
    GacFilesDownload,
    GpxFileDownload,
    KmlExport,
    PenaltiesMenu,
    DebriefingForms,
    ObservationTest,
    OtherPenalties,
    HandingOverTime,
    CirclingAltitude,
    PenaltyReport,
    LandingMenu,
    Landing1,
    Landing2,
    ResultsMenu,
    PreliminaryMenu,
    PreliminaryRed,
    PreliminaryGreen,
    PreliminaryBlue,
    PreliminaryYellow,
    OfficialMenu,
    OfficialRed,
    OfficialGreen,
    OfficialBlue,
    OfficialYellow,
    OfficialIndividuals,
    OfficialTeams,
    OfficialLanding,
    OfficialAirBpTrophy,
    Publish,
    ConstantsMenu,
    ConstantsFlightNav,
    ConstantsLanding,
    HelpMenu,
    Help,
    About,
    Backups,
    RouteMap,
    ReviewList,
    ImportBaseMap,
};

// The results item of one route (1..4) in "Preliminary" or "Official".
MenuCommand preliminaryRouteCommand(int route);
MenuCommand officialRouteCommand(int route);

// One entry of the menu tree; a separator has `separator` set.
struct MenuEntry {
    MenuCommand command = MenuCommand::CompetitionMenu;
    QString caption;
    std::vector<MenuEntry> children;
    bool separator = false;

    bool isMenu() const { return !children.empty(); }
};

// The whole menu bar, in order, with the captions and access keys the users know.
const std::vector<MenuEntry>& menuTree();
const MenuEntry* findMenuEntry(MenuCommand command);

enum class StoreState {
    NoCompetition, // nothing loaded, or the last load found the files incomplete
    Choosing,      // the directory chooser is showing
    Open,          // a complete competition is loaded
};

// What the enabling rules look at.
struct MenuInputs {
    StoreState store = StoreState::NoCompetition;
    int route = 0;               // selected route 1..4, 0 while none is
    bool routeHasCourse = false; // the selected route has at least one course row
    // Set once the course window or the course print checked the route, until
    // the next route button: "&Flight Plans" then follows the check.
    std::optional<bool> routeCheckPassed;
    bool hasCompetitors = false; // at least one competitor row
    bool kmlAutomatic = true;    // GKmlCasy
    bool twoLandings = false;    // GDvePrist
    bool readOnly = false;       // opened read-only: nothing that edits or saves
};

struct MenuEnabling {
    std::set<MenuCommand> enabled;
    std::set<MenuCommand> hidden;
    bool competitionIsDefault = false; // "C&ompetition" highlighted
    bool routeButtonsEnabled = false;
    QString landing1Caption;

    bool isEnabled(MenuCommand command) const { return enabled.count(command) != 0; }
    bool isVisible(MenuCommand command) const { return hidden.count(command) == 0; }
};

// Which commands are enabled and shown in a state of the store and route.
MenuEnabling menuEnabling(const MenuInputs& inputs);

} // namespace rd
