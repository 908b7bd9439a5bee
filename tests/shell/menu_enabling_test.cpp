/*
 * Checks menuEnabling, which turns a MenuInputs description of the program's state into enabled
 * and visible commands, route-button state, the default-competition flag and the first landing
 * caption. It also checks that the menu tree has an entry and a caption for each command. openOn
 * builds the common start, an open competition on a given route with a course, competitors and
 * automatic kml. Each test then changes only the fields it studies, and checks commands one by one
 * so a failure names the command's number.
 */
#include "shell/menu_commands.h"

#include "gtest_qt.h"

#include <gtest/gtest.h>

using namespace rd;
using C = MenuCommand;

namespace {

// Fields not set here keep the defaults MenuInputs gives them. The tests set readOnly, twoLandings
// and routeCheckPassed themselves where these matter.
MenuInputs openOn(int route)
{
    MenuInputs inputs;
    inputs.store = StoreState::Open;
    inputs.route = route;
    inputs.routeHasCourse = true;
    inputs.hasCompetitors = true;
    inputs.kmlAutomatic = true;
    return inputs;
}

} // namespace

TEST(MenuEnabling, WithoutCompetitionOnlyOpenNewAndExitWork)
{
    // A missing competition and the choosing state both enable exactly these four commands. Both
    // count as the default competition, with the route buttons off.
    for (StoreState store : {StoreState::NoCompetition, StoreState::Choosing}) {
        MenuInputs inputs;
        inputs.store = store;
        const MenuEnabling e = menuEnabling(inputs);
        EXPECT_EQ(e.enabled, (std::set<C>{C::CompetitionMenu, C::Open, C::New, C::Exit}));
        EXPECT_TRUE(e.competitionIsDefault);
        EXPECT_FALSE(e.routeButtonsEnabled);
    }
}

TEST(MenuEnabling, OpenCompetitionEnablesAllMenusAndRouteButtons)
{
    const MenuEnabling e = menuEnabling(openOn(1));
    for (C menu : {C::CompetitionMenu, C::Competitors, C::RouteMenu, C::StartingListMenu, C::Wind, C::FlightPlansMenu,
                   C::ProcessingMenu, C::PenaltiesMenu, C::LandingMenu, C::ResultsMenu, C::ConstantsMenu, C::HelpMenu,
                   C::RenameCompetition, C::OfficialsStaff, C::RouteNumber, C::DebriefingForms})
        EXPECT_TRUE(e.isEnabled(menu)) << int(menu);
    EXPECT_FALSE(e.competitionIsDefault);
    EXPECT_TRUE(e.routeButtonsEnabled);
}

TEST(MenuEnabling, OnlyTheSelectedRoutesResultsItemsAreEnabled)
{
    const MenuEnabling e = menuEnabling(openOn(2));
    // Routes 1 to 4 each have a preliminary and an official results command. With route 2 open,
    // only route 2's pair is enabled, while the overall results stay enabled.
    for (int route = 1; route <= 4; ++route) {
        EXPECT_EQ(e.isEnabled(preliminaryRouteCommand(route)), route == 2) << route;
        EXPECT_EQ(e.isEnabled(officialRouteCommand(route)), route == 2) << route;
    }
    for (C overall : {C::OfficialIndividuals, C::OfficialTeams, C::OfficialLanding, C::OfficialAirBpTrophy})
        EXPECT_TRUE(e.isEnabled(overall));
}

TEST(MenuEnabling, CommandsFollowCourseCrewsAndOptions)
{
    // A case applies one change to openOn(3) and lists commands that must be enabled or disabled.
    // A command in neither list goes unchecked.
    struct Case {
        const char* name;
        void (*change)(MenuInputs&);
        std::vector<C> enabled;
        std::vector<C> disabled;
    };
    const Case cases[] = {
        {"route without course rows",
         [](MenuInputs& i) { i.routeHasCourse = false; },
         {C::Coordinates, C::ReadCourse, C::ImportBaseMap},
         {C::FlightPlansMenu, C::DataFromMap, C::FlightPlanZeroNoLegs, C::RouteMap, C::ReviewList}},
        {"no competitors",
         [](MenuInputs& i) { i.hasCompetitors = false; },
         {C::FlightPlansMenu, C::StartingListPrint},
         {C::StartingListAutomatic, C::StartingListManual, C::FlightPlanRealLegs, C::ComputeTimetable}},
        {"course and competitors",
         [](MenuInputs&) {},
         {C::FlightPlansMenu, C::DataFromMap, C::FlightPlanZeroNoLegs, C::FlightPlanRealLegs, C::StartingListAutomatic,
          C::ComputeTimetable, C::RouteMap, C::ReviewList, C::ImportBaseMap},
         {}},
        {"automatic kml on", [](MenuInputs& i) { i.kmlAutomatic = true; }, {C::GacFilesDownload}, {C::KmlExport}},
        {"automatic kml off", [](MenuInputs& i) { i.kmlAutomatic = false; }, {C::KmlExport}, {}},
        {"route check failed in the course window",
         [](MenuInputs& i) { i.routeCheckPassed = false; },
         {C::DataFromMap},
         {C::FlightPlansMenu}},
        {"route check passed on rows the button did not see",
         [](MenuInputs& i) {
             // The course flag says there are no rows, yet FlightPlansMenu is enabled, so here the
             // passed check decides.
             i.routeHasCourse = false;
             i.routeCheckPassed = true;
         },
         {C::FlightPlansMenu},
         {}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh openOn(3), so no change carries over to the next case.
        MenuInputs inputs = openOn(3);
        c.change(inputs);
        const MenuEnabling e = menuEnabling(inputs);
        for (C command : c.enabled)
            EXPECT_TRUE(e.isEnabled(command)) << c.name << " " << int(command);
        for (C command : c.disabled)
            EXPECT_FALSE(e.isEnabled(command)) << c.name << " " << int(command);
    }
}

TEST(MenuEnabling, ReadOnlyOpeningShowsTheMapAndNothingThatEdits)
{
    // Read-only keeps viewing commands such as the map and processing, but disables the editing
    // ones. The map still needs course rows.
    MenuInputs inputs = openOn(1);
    inputs.readOnly = true;
    const MenuEnabling e = menuEnabling(inputs);
    EXPECT_TRUE(e.isEnabled(C::RouteMap));
    EXPECT_TRUE(e.isEnabled(C::ProcessingMenu));
    for (C command : {C::ReviewList, C::ImportBaseMap, C::GacFilesDownload, C::GpxFileDownload, C::KmlExport,
                      C::PenaltiesMenu, C::Competitors})
        EXPECT_FALSE(e.isEnabled(command)) << int(command);
    inputs.routeHasCourse = false;
    EXPECT_FALSE(menuEnabling(inputs).isEnabled(C::RouteMap));
}

TEST(MenuEnabling, SecondLandingItemOnlyWithTwoLandings)
{
    // twoLandings decides both whether Landing2 is visible and whether the first item's caption
    // carries No.1. The & marks the accelerator letter.
    MenuInputs inputs = openOn(1);
    inputs.twoLandings = false;
    EXPECT_FALSE(menuEnabling(inputs).isVisible(C::Landing2));
    EXPECT_EQ(menuEnabling(inputs).landing1Caption, QStringLiteral("&Landing"));
    inputs.twoLandings = true;
    EXPECT_TRUE(menuEnabling(inputs).isVisible(C::Landing2));
    EXPECT_EQ(menuEnabling(inputs).landing1Caption, QStringLiteral("&Landing No.1"));
}

TEST(MenuTree, EveryCommandHasOneEntryWithItsCaption)
{
    // Walks every enum value from CompetitionMenu to About, so each value in that range must have
    // a menu entry.
    for (int command = int(C::CompetitionMenu); command <= int(C::About); ++command)
        EXPECT_NE(findMenuEntry(C(command)), nullptr) << command;
    // In a caption, && shows a single & sign, while a lone & marks the accelerator letter.
    const std::pair<C, const char*> captions[] = {{C::CompetitionMenu, "C&ompetition"},
                                                  {C::RouteNumber, "Rou&te number"},
                                                  {C::ProcessingMenu, "Process&ing"},
                                                  {C::KmlExport, "&Export - Tracks and Times to Google Earth (kml)"},
                                                  {C::RouteMap, "&Map of the Route"},
                                                  {C::ConstantsFlightNav, "Fligh&t && Nav."},
                                                  {C::FlightPlanRealLegs, "FP - R&eal Time with Leg Times"},
                                                  {C::ResultsMenu, "R&esults"}};
    for (const auto& [command, caption] : captions)
        EXPECT_EQ(findMenuEntry(command)->caption, QString::fromUtf8(caption));
}
