/*
 * Starts gateeval over one route and reports any run that did not end by itself. runEvaluator
 * builds one comma-separated argument of mode, course file and output file, which is why a comma
 * in the competition path is refused, and passes explicit logger files through a list file in a
 * temporary folder that is removed when the call returns. The old output is deleted before the run
 * and again after a failed one, so callers read output only from a run that ended by itself.
 */
#include "evaluation/evaluator_runner.h"

#include "common/atomic_file.h"
#include "data/routes.h"
#include "evaluation/exchange_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rd {

// The path is set only when an executable gateeval is there; otherwise present() is false.
EvaluatorProgram EvaluatorProgram::besideProgram(const QString& programDir)
{
    EvaluatorProgram program;
    const QString path = QDir(programDir).absoluteFilePath(QStringLiteral("gateeval"));
    if (QFileInfo(path).isExecutable())
        program.path = path;
    return program;
}

namespace {

// The consequence named in every failure message depends on the mode: Legs computes the route,
// Flights reads its results.
QString whatWasNotDone(const EvaluatorRun& run)
{
    return run.mode == EvaluatorRun::Mode::Legs
               ? QStringLiteral("the %1 route was not calculated").arg(routeWord(run.route))
               : QStringLiteral("no results of the %1 route were read").arg(routeWord(run.route));
}

} // namespace

bool runEvaluator(const EvaluatorProgram& program, const EvaluatorRun& run, UserDialogs& dialogs)
{
    if (run.competitionDir.contains(QLatin1Char(','))) {
        dialogs.error(kCommaInPath);
        return false;
    }
    // competitionDir must end with "/", since the file names are appended to it directly.
    const QString courseFile = run.competitionDir + courseFileName(run.route);
    const QString outputFile = run.competitionDir + legFileName(run.route);
    // A run that writes nothing must not leave an earlier run's output to be read.
    if ((QFileInfo::exists(outputFile) || QFileInfo(outputFile).isSymLink()) && !QFile::remove(outputFile)) {
        dialogs.error(QStringLiteral("The old file '%1' cannot be deleted.").arg(legFileName(run.route)));
        return false;
    }

    QStringList arguments;
    // The list lives in the competition directory, named as a temporary
    // file, so that the next writer's cleaning removes it after a kill.
    struct ListFolder {
        QString path;
        // The destructor removes the list folder on every return, including the early failures
        // that follow its creation.
        ~ListFolder()
        {
            if (!path.isEmpty())
                QDir(path).removeRecursively();
        }
    } listDir;
    // With no files given, the user picks them in the evaluator's window, so the timeout of -1
    // lets that wait last until Cancel.
    const bool interactive = run.mode == EvaluatorRun::Mode::Flights && run.loggerFiles.isEmpty();
    if (run.mode == EvaluatorRun::Mode::Flights && !run.loggerFiles.isEmpty()) {
        QString error;
        listDir.path = createTemporaryDirectoryBeside(run.competitionDir + QStringLiteral("gateeval"), &error);
        if (listDir.path.isEmpty()) {
            dialogs.error(error);
            return false;
        }
        const QString list = QDir(listDir.path).filePath(QStringLiteral("files.txt"));
        // The list holds one file name per line in the file system's encoding, with a line end
        // after the last name too.
        if (!writeFileAtomically(list, QFile::encodeName(run.loggerFiles.join(u'\n')) + '\n', &error)) {
            dialogs.error(error);
            return false;
        }
        arguments << QStringLiteral("--files") << list;
    }
    // For Flights the argument reads "2,R,<course file>,<output file>", preceded by "--files
    // <list>" when files were given.
    arguments << QStringLiteral("%1,R,%2,%3").arg(int(run.mode)).arg(courseFile, outputFile);

    BlockingWait blocking;
    ProcessWait& wait = program.wait ? *program.wait : blocking;
    const ProcessOutcome outcome =
        runProcess(program.path, arguments, run.workingDir, interactive ? -1 : program.timeoutMs, wait);
    if (outcome.finished())
        return true;
    // A run that did not end by itself may have written part of the output, which is removed so
    // that nothing of it is read.
    QFile::remove(outputFile);
    switch (outcome.status) {
    case ProcessOutcome::Status::TimedOut:
        dialogs.error(QStringLiteral("The program gateeval did not end within %1 s; it was stopped and %2.")
                          .arg(program.timeoutMs / 1000)
                          .arg(whatWasNotDone(run)));
        break;
    case ProcessOutcome::Status::Cancelled:
        dialogs.error(QStringLiteral("The program gateeval was cancelled; %1.").arg(whatWasNotDone(run)));
        break;
    case ProcessOutcome::Status::Crashed:
        dialogs.error(QStringLiteral("The program gateeval ended abnormally; %1.").arg(whatWasNotDone(run)));
        break;
    // Finished has already returned true, so this branch covers FailedToStart.
    default:
        dialogs.error(QStringLiteral("The program gateeval cannot be started (%1); %2.")
                          .arg(outcome.errorText, whatWasNotDone(run)));
        break;
    }
    return false;
}

} // namespace rd
