#include "app/window_commands.h"

#include "course/windows/course_menu.h"
#include "crews/windows/crews_menu.h"
#include "evaluation/windows/evaluation_menu.h"
#include "scoring/windows/results_panels.h"
#include "scoring/windows/scoring_menu.h"

namespace rd {

void registerWindowCommands()
{
    registerCourseCommands();
    registerCrewCommands();
    registerEvaluationCommands();
    registerScoringCommands();
    registerResultsCommands();
}

} // namespace rd
