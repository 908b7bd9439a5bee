#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "evaluation/evaluator_runner.h"
#include "evaluation/logger_match.h"
#include "evaluation/result_file.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace rd {

// The programs an evaluation run starts, beside the competition program.
struct EvaluationPrograms {
    EvaluatorProgram evaluator; // its wait serves the converter too
    QString converter;          // gpx2gac; empty when it is not there

    static EvaluationPrograms besideProgram(const QString& programDir, ProcessWait* wait);
};

// How the logger files of a run are chosen (GGAC and the GPX download window).
struct LoggerChoice {
    enum class Kind { Gac, Gpx };
    Kind kind = Kind::Gac;
    // GAC: the logger files to evaluate; none: the user picks them in the
    // evaluator's selection window.
    QStringList loggerFiles;
    // GPX: the download window over the route directory, giving the chosen
    // file, an empty text when nothing was chosen, nullopt when it was closed.
    std::function<std::optional<QString>(const QString& routeDir)> chooseGpx;
    QString gpxFile; // GPX without a window: the file given
    // Shown the files matched to crews before the run (after it for files
    // picked in the evaluator's window, before anything is stored); may
    // leave files out; false cancels the run. Unset: nothing is shown, and
    // two files of one crew are refused all the same.
    std::function<bool(std::vector<LoggerMatch>& matches)> confirmMatches;
};

// What a run produced: the evaluated files in evaluation order, the
// evaluator's log and its result lines, checked.
struct EvaluationOutput {
    QStringList loggerFiles;
    QStringList log;
    std::vector<ResultLine> results;
    QStringList refused; // logger files left out of the run, "file: why"
};

// CtiCasyKrVysk up to the reading of the result file, for route 1..4: the
// old result file removed, the course file and the route directory checked,
// a GPX file chosen and converted, the evaluator run and waited for, and its
// result lines read. Nothing of an earlier run is read as this one's. A
// failure is told in a message (none when the GPX window was closed) and
// gives nullopt.
std::optional<EvaluationOutput> runEvaluation(const Competition& competition, int route,
                                              const EvaluationPrograms& programs, const LoggerChoice& choice,
                                              UserDialogs& dialogs);

// gpx2gac on one GPX file, in the route directory: the converted file
// ("<name> conv.gac" beside it), or empty after a message. The old
// converted file is removed first, so a converter that writes nothing
// leaves nothing to evaluate.
QString convertGpxFile(const EvaluationPrograms& programs, const QString& gpxFile, const QString& routeDir,
                       UserDialogs& dialogs);
QString convertedGpxPath(const QString& gpxFile);

inline const QString kNoGpxRecord = QStringLiteral("No GPX record");
inline const QString kNoFileSelected = QStringLiteral("No file selected.");

} // namespace rd
