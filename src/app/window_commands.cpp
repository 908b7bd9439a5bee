#include "app/window_commands.h"

#include "course/windows/course_menu.h"
#include "evaluation/windows/evaluation_menu.h"

namespace rd {

void registerWindowCommands()
{
    registerCourseCommands();
    registerEvaluationCommands();
}

} // namespace rd
