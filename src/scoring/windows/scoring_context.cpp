/*
 * Gives scoring commands a course context whose evaluator runs disable the active window while
 * they wait and enable it again afterwards.
 */
#include "scoring/windows/scoring_context.h"

#include "commands/session.h"
#include "evaluation/process_runner.h"

#include <QApplication>
#include <QWidget>

namespace rd {

namespace {

EventLoopWait& windowWait()
{
    // A single wait object is built on first use. The window it disabled is kept in a static, so
    // afterWait re-enables that same window even if another one has become active since. When no
    // window is active, nothing is disabled.
    static EventLoopWait wait = [] {
        EventLoopWait w;
        static QWidget* disabled = nullptr;
        w.beforeWait = [] {
            disabled = QApplication::activeWindow();
            if (disabled)
                disabled->setEnabled(false);
        };
        w.afterWait = [] {
            if (disabled)
                disabled->setEnabled(true);
            disabled = nullptr;
        };
        return w;
    }();
    return wait;
}

} // namespace

CourseContext scoringCourseContext(CommandContext& command)
{
    EvaluatorProgram evaluator = EvaluatorProgram::besideProgram(command.session.paths.programDir);
    evaluator.wait = &windowWait();
    return {command.competition, command.dialogs, evaluator, command.session.course};
}

} // namespace rd
