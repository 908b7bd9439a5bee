#pragma once

#include "scoring/result_category.h"
#include "scoring/result_titles.h"
#include "scoring/results_table.h"

#include <QChar>

#include <vector>

namespace rd {

// The state the results commands keep between the menu, the results panel
// and the category panel.
struct ResultsFlags {
    bool GOfficial = false;
    bool GSolo = false;                                 // "&Individuals"
    bool GTeam = false;                                 // "&Teams"
    bool GLnd = false;                                  // "&Landing"
    bool GBPTrophy = false;                             // "Air BP Trophy"
    ResultCategory category = ResultCategory::Together; // GUnl, GAdv, GAll
    QChar RGBYC; // what the category panel goes on with: a route letter, or 'C' for the overall results
    // What the results panel was last confirmed with, offered again by the
    // next overall results so that Individuals, Teams, Trophy and Landing
    // over the same routes take one click each.
    RouteChoice panelRoutes{};
    int panelTeamSize = 0; // 0: none confirmed yet, the competition's stored size

    void panelConfirmed(const RouteChoice& routes, int teamSize)
    {
        panelRoutes = routes;
        panelTeamSize = teamSize;
    }
    // Another competition has other routes and teams.
    void competitionChanged()
    {
        panelRoutes = {};
        panelTeamSize = 0;
    }

    // Opening "R&esults": no result is asked for. GLnd goes too, so that an
    // abandoned "&Landing" does not add landing results to the next run.
    void menuOpened() { GSolo = GTeam = GLnd = GBPTrophy = false; }
    // A click on the main window's background.
    void backgroundClicked() { GSolo = GTeam = false; }
    // "&Individuals", "&Teams", "&Landing", "Air BP Trophy" (all official).
    void ask(OverallKind kind);
    // The results the flags ask for, in the order they print.
    std::vector<OverallKind> asked() const;
    // What a run leaves: GSolo, GLnd and GTeam cleared.
    void runDone() { GSolo = GLnd = GTeam = false; }
};

} // namespace rd
