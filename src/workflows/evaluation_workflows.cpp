#include "workflows/evaluation_workflows.h"

#include "common/day_time.h"
#include "data/bulk_edit.h"
#include "data/routes.h"
#include "evaluation/result_storage.h"
#include "evaluation/run_files.h"
#include "evaluation/track_exports.h"
#include "scoring/landing_deadline.h"
#include "workflows/route_preparation_workflows.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace rd {

namespace {

// The run's reading and the deadlines that follow from it reach the files
// in one save; a failed run stores nothing of its own.
bool storeWithDeadlines(EvaluationContext& context, int route, const EvaluationOutput& output)
{
    BulkEdit bulk(context.competition, context.dialogs);
    Competition& c = context.competition;
    if (!storeResults(c, route, output, context.progress, context.dialogs))
        return false;
    OprCasVLndE(c, route);
    // Read again for every crew that has passage times: none is stale now.
    std::set<int> read;
    for (const ResultLine& line : output.results)
        read.insert(line.crew);
    bool allRead = true;
    for (const RouteDetailRecord& r : c.routeDetails(route).rows())
        if (r.CisMi != kLandingPoint && !isEmptyTime(r.CasA) && !read.count(r.PorSt))
            allRead = false;
    if (allRead)
        c.clearStale(Stale::Evaluation, route);
    return bulk.commit();
}

// OprCasVLndE still runs after a failure: it only recomputes planned times.
void recomputeDeadlines(EvaluationContext& context, int route)
{
    BulkEdit bulk(context.competition, context.dialogs);
    OprCasVLndE(context.competition, route);
    bulk.commit();
}

} // namespace

bool downloadLoggerFiles(EvaluationContext& context, int route, const LoggerChoice& choice, EvaluationOutput* output)
{
    Competition& c = context.competition;
    CourseContext course{c, context.dialogs, context.programs.evaluator, context.course};
    std::optional<EvaluationOutput> run;
    // A failed course check or computation has said why; the old course
    // file must not be evaluated then.
    if (ensureTimetables(course, route) && writeRouteCourseFiles(course, route))
        run = runEvaluation(c, route, context.programs, choice, context.dialogs);
    if (!run) {
        recomputeDeadlines(context, route);
        return false;
    }
    if (!storeWithDeadlines(context, route, *run)) {
        recomputeDeadlines(context, route);
        return false;
    }
    const bool GVseOK = writeRunFiles(*run, c.settings.GKmlCasy, c.settings.GDifCas, context.progress, context.dialogs);
    if (output)
        *output = std::move(*run);
    return GVseOK;
}

QString trackExportDirectory(const Competition& competition, int route)
{
    const QString routeDir = QDir(competition.dir).filePath(routeWord(route));
    return isRoute(route) && QFileInfo(routeDir).isDir() ? routeDir : competition.dir;
}

bool exportTracksWithTimes(const Competition& competition, const QStringList& loggerFiles, Progress& progress,
                           UserDialogs& dialogs)
{
    return exportFlownTracks(loggerFiles, {.line = false, .times = true, .hoursToLocal = competition.settings.GDifCas},
                             progress, dialogs);
}

} // namespace rd
