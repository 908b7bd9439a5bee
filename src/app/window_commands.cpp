/*
 * Gathers each window subsystem's command registration into one call, running course, crew,
 * evaluation, map, scoring and then results registration in that order.
 */
#include "app/window_commands.h"

#include "windows/course/course_menu.h"
#include "windows/crews/crews_menu.h"
#include "windows/evaluation/evaluation_menu.h"
#include "windows/map/map_menu.h"
#include "windows/scoring/results_commands.h"
#include "windows/scoring/scoring_menu.h"

namespace rd {

void registerWindowCommands()
{
    registerCourseCommands();
    registerCrewCommands();
    registerEvaluationCommands();
    registerMapCommands();
    registerScoringCommands();
    registerResultsCommands();
}

} // namespace rd
