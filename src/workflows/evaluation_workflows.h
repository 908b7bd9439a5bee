#pragma once

#include "common/progress.h"
#include "common/user_dialogs.h"
#include "data/competition.h"
#include "evaluation/evaluation_run.h"
#include "workflows/course_workflows.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace rd {

struct EvaluationContext {
    Competition& competition;
    UserDialogs& dialogs;
    Progress& progress;
    EvaluationPrograms programs;
    CourseState& course;
};

// "GAC F&iles Download" and "GPX File Downl&oad" for route 1..4, up to the
// debriefing forms: GVseOK set; the route's legs and timetables brought up
// to date; the course file written (GPS_OUT; a failed course check stops
// here); the evaluator run and its results stored with the hand-in
// deadlines (OprCasVLndE) as one save; then the log split per logger file
// and the flown tracks written as KML. The deadlines are recomputed after a
// failure too. Returns GVseOK: true when all went well; `output` then holds
// what the run read.
bool downloadLoggerFiles(EvaluationContext& context, int route, const LoggerChoice& choice,
                         EvaluationOutput* output = nullptr);

// "&Export - Tracks and Times to Google Earth (kml)": where its file dialog
// opens (the route's directory when it exists), and the export of the
// files chosen there.
QString trackExportDirectory(const Competition& competition, int route);
bool exportTracksWithTimes(const Competition& competition, const QStringList& loggerFiles, Progress& progress,
                           UserDialogs& dialogs);

} // namespace rd
