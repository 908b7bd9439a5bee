#pragma once

#include "common/progress.h"
#include "common/user_dialogs.h"
#include "evaluation/evaluation_run.h"

#include <QStringList>

namespace rd {

// After the results are stored: the log split into a ".log" beside each
// logger file, the track of each as KML, and with `withTimes` (GKmlCasy)
// the tracks with times, labelled in local time (`hoursToLocal`, GDifCas).
// False when something could not be written (told).
bool writeRunFiles(const EvaluationOutput& output, bool withTimes, int hoursToLocal, Progress& progress,
                   UserDialogs& dialogs);

// The list of evaluated files that the last run left in the route
// directory (GPS_x.TXT), as full paths.
QStringList lastEvaluatedFiles(const QString& competitionDir, int route);

} // namespace rd
