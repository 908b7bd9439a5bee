#pragma once

#include "common/user_dialogs.h"
#include "evaluation/process_runner.h"

#include <QString>
#include <QStringList>

namespace rd {

// The evaluator as the competition program starts it.
struct EvaluatorProgram {
    QString path;                // gateeval beside the program; empty when it is not there
    ProcessWait* wait = nullptr; // how to wait; blocking when null
    int timeoutMs = 60000;       // a run that needs no one waits this long at most

    bool present() const { return !path.isEmpty(); }
    // gateeval in `programDir` when it exists there.
    static EvaluatorProgram besideProgram(const QString& programDir);
};

// One run of the evaluator over a route.
struct EvaluatorRun {
    enum class Mode { Legs = 1, Flights = 2 };
    Mode mode = Mode::Legs;
    int route = 1;
    QString competitionDir; // ends with "/"
    QString workingDir;     // where the evaluator runs (its selection window starts there)
    // Flights: the logger files to evaluate, given through a list file so
    // that no file name can break the command line. Empty: the user picks
    // them in the evaluator's window, and the wait has no limit but a Cancel.
    QStringList loggerFiles;
};

// Runs the evaluator: refuses a competition path with a comma, removes the
// old output first (so a run that writes nothing leaves nothing to be read),
// waits as the run needs, and reports a run that did not end by itself
// (timed out, cancelled, crashed, failed to start) with a message, its
// output removed. True when the evaluator ended by itself; the caller then
// judges the run by its output files.
bool runEvaluator(const EvaluatorProgram& program, const EvaluatorRun& run, UserDialogs& dialogs);

inline const QString kCommaInPath = QStringLiteral("The path of the competition directory must not contain a comma.");

} // namespace rd
