#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "data/settings_line.h"

#include <QString>

#include <set>
#include <utility>
#include <vector>

namespace rd {

// The effects of a run of settings edits, gathered so that each runs once.
struct SettingEffects {
    bool redrawCourseKml = false;
    bool copyHeadings = false;
    std::set<int> windRoutes;

    void add(const SettingEdit& edit);
};

// What the data layer names as a setting's effect, done: the headings,
// officials and variation copied into the route tables, the course KML
// drawn again, the time after FP given to the crews of a route.
void runSettingEffects(Competition& competition, const SettingEffects& effects, UserDialogs& dialogs);

// Settings of 7GR.dat given by name, as the command line gives them. Each
// goes through setSetting (the limits and the mask of its box in the
// constants windows, or its editor's rule) and has the effects that leaving
// that box has. Route numbers may not repeat. All the pairs are checked
// before any is stored; a refusal names the setting and stores nothing. The
// settings are then saved.
bool applySettings(Competition& competition, const std::vector<std::pair<QString, QString>>& settings,
                   UserDialogs& dialogs);

} // namespace rd
