/*
 * Builds the main window's menu tree once and decides which commands are enabled, hidden or
 * highlighted from the store, route and competition state. The tree is a static built on the first
 * call to menuTree. Lookups and the enabled set walk it recursively and skip separators.
 * menuEnabling gives fixed small sets when no competition is open or it is read-only. Otherwise it
 * enables every command in the tree, then removes those whose condition fails.
 */
#include "shell/menu_commands.h"

namespace rd {

namespace {

using C = MenuCommand;

MenuEntry item(C command, const char* caption)
{
    // A leaf item has no children, so isMenu() is false for it.
    return MenuEntry{command, QString::fromUtf8(caption), {}, false};
}

MenuEntry menu(C command, const char* caption, std::vector<MenuEntry> children)
{
    return MenuEntry{command, QString::fromUtf8(caption), std::move(children), false};
}

// A separator keeps the default command CompetitionMenu. findIn and collect skip separators, so
// one never matches or enables that command.
MenuEntry separator()
{
    MenuEntry entry;
    entry.separator = true;
    return entry;
}

// In a caption, & marks the access key and && shows a literal ampersand, as Qt menus read them.
std::vector<MenuEntry> buildTree()
{
    return {
        menu(C::CompetitionMenu, "C&ompetition",
             {item(C::Open, "&Open"), item(C::New, "&New"), separator(),
              item(C::RenameCompetition, "&Rename Competition"), item(C::OfficialsStaff, "Officials &Staff"),
              item(C::RouteNumber, "Rou&te number"), item(C::Backups, "&Backups"), separator(),
              item(C::Exit, "E&xit")}),
        item(C::Competitors, "&Competitors"),
        menu(C::RouteMenu, "&Route",
             {item(C::Coordinates, "Coo&rdinates"), item(C::DataFromMap, "&Data from Map"), separator(),
              item(C::ReadCourse, "Read &Course from File")}),
        menu(C::StartingListMenu, "&Starting List",
             {item(C::StartingListAutomatic, "&Automatic"), item(C::StartingListManual, "&Manual"), separator(),
              item(C::StartingListPrint, "Print")}),
        item(C::Wind, "&Wind"),
        menu(C::FlightPlansMenu, "&Flight Plans",
             {item(C::FlightPlanZeroNoLegs, "&FP - Zero Time without Leg Times"),
              item(C::FlightPlanZeroLegs, "F&P - Zero Time with Leg Times"),
              item(C::FlightPlanRealNoLegs, "FP - &Real Time without Leg Times"),
              item(C::FlightPlanRealLegs, "FP - R&eal Time with Leg Times"), separator(),
              item(C::ComputeTimetable, "Compute the &Timetable")}),
        menu(C::ProcessingMenu, "Process&ing",
             {item(C::GacFilesDownload, "GAC F&iles Download"), item(C::GpxFileDownload, "GPX File Downl&oad"),
              separator(), item(C::KmlExport, "&Export - Tracks and Times to Google Earth (kml)"), separator(),
              item(C::RouteMap, "&Map of the Route"), item(C::ReviewList, "&Review List"),
              item(C::ImportBaseMap, "Import &Base Map (MBTiles)...")}),
        menu(C::PenaltiesMenu, "&Penalties",
             {item(C::DebriefingForms, "&Debriefing Forms"), separator(), item(C::ObservationTest, "&Observation Test"),
              item(C::OtherPenalties, "Other Pe&nalties"), item(C::HandingOverTime, "&Handing Over Time"),
              item(C::CirclingAltitude, "&Circling, Altitude"), separator(),
              item(C::PenaltyReport, "&Penalty Report")}),
        menu(C::LandingMenu, "&Landing", {item(C::Landing1, "&Landing No.1"), item(C::Landing2, "Landing &No.2")}),
        menu(C::ResultsMenu, "R&esults",
             {menu(C::PreliminaryMenu, "&Preliminary",
                   {item(C::PreliminaryRed, "&RED route"), item(C::PreliminaryGreen, "&GREEN route"),
                    item(C::PreliminaryBlue, "&BLUE route"), item(C::PreliminaryYellow, "&YELLOW route")}),
              menu(C::OfficialMenu, "&Official",
                   {item(C::OfficialRed, "&RED route"), item(C::OfficialGreen, "&GREEN route"),
                    item(C::OfficialBlue, "&BLUE route"), item(C::OfficialYellow, "&YELLOW route"), separator(),
                    item(C::OfficialIndividuals, "&Individuals"), item(C::OfficialTeams, "&Teams"),
                    item(C::OfficialLanding, "&Landing"), item(C::OfficialAirBpTrophy, "Air BP Trophy")}),
              separator(), item(C::Publish, "P&ublish")}),
        menu(C::ConstantsMenu, "Constan&ts",
             {item(C::ConstantsFlightNav, "Fligh&t && Nav."), item(C::ConstantsLanding, "&Landing")}),
        menu(C::HelpMenu, "&Help", {item(C::Help, "&Help"), item(C::About, "&About")}),
    };
}

// Returns the first match in depth-first order, checking each entry before its children. Returns
// null when the command is not in the tree.
const MenuEntry* findIn(const std::vector<MenuEntry>& entries, MenuCommand command)
{
    for (const MenuEntry& entry : entries) {
        if (entry.separator)
            continue;
        if (entry.command == command)
            return &entry;
        if (const MenuEntry* found = findIn(entry.children, command))
            return found;
    }
    return nullptr;
}

// Inserts every non-separator entry, whether it is a menu or an item, together with all its
// descendants.
void collect(const std::vector<MenuEntry>& entries, std::set<MenuCommand>& into)
{
    for (const MenuEntry& entry : entries) {
        if (entry.separator)
            continue;
        into.insert(entry.command);
        collect(entry.children, into);
    }
}

} // namespace

MenuCommand preliminaryRouteCommand(int route)
{
    // Relies on the four route items being adjacent in the enum in red, green, blue, yellow order.
    // Route 3 gives PreliminaryRed + 2, which is PreliminaryBlue. Nothing checks the range, so
    // callers pass 1..4.
    return MenuCommand(int(C::PreliminaryRed) + route - 1);
}

MenuCommand officialRouteCommand(int route)
{
    return MenuCommand(int(C::OfficialRed) + route - 1);
}

const std::vector<MenuEntry>& menuTree()
{
    static const std::vector<MenuEntry> tree = buildTree();
    return tree;
}

const MenuEntry* findMenuEntry(MenuCommand command)
{
    return findIn(menuTree(), command);
}

MenuEnabling menuEnabling(const MenuInputs& inputs)
{
    MenuEnabling result;
    // The landing caption and the hiding of Landing2 apply in every store state, before any early
    // return.
    result.landing1Caption = inputs.twoLandings ? QStringLiteral("&Landing No.1") : QStringLiteral("&Landing");
    if (!inputs.twoLandings)
        result.hidden.insert(C::Landing2);

    // Both NoCompetition and Choosing leave only Competition, Open, New and Exit enabled, with
    // Competition highlighted.
    if (inputs.store != StoreState::Open) {
        result.enabled = {C::CompetitionMenu, C::Open, C::New, C::Exit};
        result.competitionIsDefault = true;
        return result;
    }

    result.routeButtonsEnabled = true;
    // The route buttons stay enabled even when the competition is read-only.
    if (inputs.readOnly) {
        // Every other command edits, or scores and saves before it prints;
        // the map only reads what is stored.
        result.enabled = {C::CompetitionMenu, C::Open, C::New, C::Exit, C::HelpMenu, C::Help, C::About};
        if (inputs.route >= 1 && inputs.route <= 4 && inputs.routeHasCourse)
            result.enabled.insert({C::ProcessingMenu, C::RouteMap});
        return result;
    }
    // Starts from every command in the tree. After this, enableWhen only removes commands and
    // nothing is added back.
    collect(menuTree(), result.enabled);

    // A true condition leaves the listed commands as they are. Removing a menu does not remove its
    // children, so children that depend on a condition are listed separately.
    auto enableWhen = [&](bool condition, std::initializer_list<MenuCommand> commands) {
        for (MenuCommand command : commands) {
            if (!condition)
                result.enabled.erase(command);
        }
    };
    const bool routeSelected = inputs.route >= 1 && inputs.route <= 4;
    const bool course = routeSelected && inputs.routeHasCourse;
    enableWhen(course, {C::DataFromMap, C::RouteMap, C::ReviewList});
    // Until a check has run, the flight plans menu follows whether the route has a course. After a
    // check, its result decides, even when the route has no course.
    enableWhen(inputs.routeCheckPassed.value_or(course), {C::FlightPlansMenu});
    // The flight plans need both a course and crews to plan for.
    enableWhen(course && inputs.hasCompetitors, {C::FlightPlanZeroNoLegs, C::FlightPlanZeroLegs,
                                                 C::FlightPlanRealNoLegs, C::FlightPlanRealLegs, C::ComputeTimetable});
    enableWhen(inputs.hasCompetitors, {C::StartingListAutomatic, C::StartingListManual});
    enableWhen(!inputs.kmlAutomatic, {C::KmlExport});
    // Only the selected route keeps its preliminary and official result items. With route 0, all
    // eight are disabled.
    for (int route = 1; route <= 4; ++route) {
        enableWhen(route == inputs.route, {preliminaryRouteCommand(route), officialRouteCommand(route)});
    }
    return result;
}

} // namespace rd
