/*
 * Keeps one handler per menu command in a program-wide registry and builds the course context a
 * command uses.
 */
#include "shell/command_handlers.h"

#include "shell/session.h"

#include <map>

namespace rd {

namespace {

std::map<MenuCommand, CommandHandler>& handlers()
{
    static std::map<MenuCommand, CommandHandler> registry;
    return registry;
}

} // namespace

void setCommandHandler(MenuCommand command, CommandHandler handler)
{
    // A later registration for the same command replaces the earlier one.
    handlers()[command] = std::move(handler);
}

const CommandHandler* commandHandler(MenuCommand command)
{
    const auto found = handlers().find(command);
    // Returns null both for a command never registered and for one registered with an empty
    // function.
    return found != handlers().end() && found->second ? &found->second : nullptr;
}

CourseContext courseContextOf(CommandContext& command)
{
    EvaluatorProgram evaluator = EvaluatorProgram::besideProgram(command.session.paths.programDir);
    // Unlike scoringCourseContext, this waits through the command's own processWait.
    evaluator.wait = &command.processWait;
    return {command.competition, command.dialogs, evaluator, command.session.course};
}

} // namespace rd
