#include "app/window_commands.h"

#include "course/windows/course_menu.h"
#include "crews/windows/crews_menu.h"

namespace rd {

void registerWindowCommands()
{
    registerCourseCommands();
    registerCrewCommands();
}

} // namespace rd
