#pragma once

#include "common/progress.h"
#include "common/user_dialogs.h"
#include "data/competition.h"
#include "shell/menu_commands.h"
#include "shell/program_settings.h"
#include "workflows/course_workflows.h"

#include <functional>

namespace rd {

class Session;

// What a menu command gets when it runs.
struct CommandContext {
    Session& session;
    Competition& competition;
    UserDialogs& dialogs;
    Progress& progress;
    ProgramSettings& programSettings; // window geometry keys
    ProcessWait& processWait;         // how the windows wait for the evaluator and the converter
};

// The course context of a command: the evaluator beside the program, waited
// for as the windows wait, and the course state of the session.
CourseContext courseContextOf(CommandContext& command);

using CommandHandler = std::function<void(CommandContext&)>;

// The windows of each subsystem connect their menu commands here when the
// program starts (see app/window_commands.h); the main window runs the
// handler of a menu item and refreshes its enabling afterwards.
void setCommandHandler(MenuCommand command, CommandHandler handler);
const CommandHandler* commandHandler(MenuCommand command);

} // namespace rd
