/*
 * Applies settings edits given by name. Each edit goes to a copy of the settings, and its effect
 * is gathered into a SettingEffects. The copy is stored only when every edit and the route-number
 * check pass; the gathered effects then run once each and the competition is saved.
 * SettingEffects::add turns each effect into a flag or a route in a set, so repeated edits of one
 * kind or one route lead to a single run.
 */
#include "workflows/setting_workflows.h"
#include "crews/route_tables.h"

#include "course/course_exports.h"
#include "crews/wind_propagation.h"
#include "data/competition_store.h"
#include "workflows/route_number_workflows.h"

namespace rd {

void SettingEffects::add(const SettingEdit& edit)
{
    switch (edit.effect) {
    case SettingEffect::None: break;
    case SettingEffect::RedrawCourseKml: redrawCourseKml = true; break;
    case SettingEffect::CopyHeadings: copyHeadings = true; break;
    // A std::set holds each route once, so two wind edits for route 2 propagate the wind only
    // once.
    case SettingEffect::PropagateWind: windRoutes.insert(edit.route); break;
    }
}

// The headings are copied first, then the course KML is redrawn. The wind then goes out route by
// route in ascending order, the order a std::set iterates.
void runSettingEffects(Competition& competition, const SettingEffects& effects, UserDialogs& dialogs)
{
    if (effects.copyHeadings)
        DoplnDoEx(competition, dialogs);
    if (effects.redrawCourseKml)
        refreshCourseKml(competition, dialogs);
    for (int route : effects.windRoutes)
        VitrDoJm(competition, route, dialogs);
}

bool applySettings(Competition& competition, const std::vector<std::pair<QString, QString>>& settings,
                   UserDialogs& dialogs)
{
    // Edits go to a copy so that a refusal at any pair leaves competition.settings exactly as it
    // was.
    Settings changed = competition.settings;
    SettingEffects effects;
    for (const auto& [name, value] : settings) {
        const SettingEdit edit = setSetting(changed, name, value);
        if (!edit.refusal.isEmpty()) {
            dialogs.error(edit.refusal);
            return false;
        }
        effects.add(edit);
    }
    // The pairwise loop names each route whose GPorCisEt equals another route's. With numbers
    // {1,1,1,2}, it names the first three routes, each once because of the break.
    if (!routesWithRepeatedNumber(changed).empty()) {
        QStringList sharing;
        for (int route = 1; route <= kRouteCount; ++route)
            for (int other = 1; other <= kRouteCount; ++other)
                if (other != route && changed.GPorCisEt[route - 1] == changed.GPorCisEt[other - 1]) {
                    sharing << QStringLiteral("GPorCisEt") + routeLetter(route);
                    break;
                }
        dialogs.error(kWrongRouteNumber + QStringLiteral(" %1 may not share a number.").arg(sharing.join(u", ")));
        return false;
    }
    // The new settings are stored only after every check, so the effects that run next see the
    // edited values.
    competition.settings = changed;
    runSettingEffects(competition, effects, dialogs);
    return saveChanges(competition, dialogs);
}

} // namespace rd
