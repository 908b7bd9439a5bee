#pragma once

#include "commands/menu_commands.h"
#include "commands/program_settings.h"
#include "common/progress.h"
#include "common/user_dialogs.h"
#include "data/competition.h"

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
};

using CommandHandler = std::function<void(CommandContext&)>;

// The commands of the other subsystems connect here; the main window runs
// the handler of a menu item and refreshes its enabling afterwards. A
// command without a handler does nothing.
void setCommandHandler(MenuCommand command, CommandHandler handler);
const CommandHandler* commandHandler(MenuCommand command);

// Registers a handler from a file of another library at start-up; the
// program links those libraries whole so the registration runs.
struct CommandRegistration {
    CommandRegistration(MenuCommand command, CommandHandler handler) { setCommandHandler(command, std::move(handler)); }
};

// The course drawings (KML) made again after a gate or line width changed.
using CourseDrawingRefresh = std::function<void(Competition&, UserDialogs&)>;
void setCourseDrawingRefresh(CourseDrawingRefresh refresh);
// Does nothing until the course export connects itself.
void refreshCourseDrawings(Competition& competition, UserDialogs& dialogs);

} // namespace rd
