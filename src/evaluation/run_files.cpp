/*
 * Writes what an evaluation run leaves beside the logger files, and reads back the list of files
 * the last run evaluated. writeRunFiles writes the companion logs before the KML export, because
 * the tracks with times read them. lastEvaluatedFiles turns the names in the route's GPS_x.TXT
 * exchange file into absolute paths.
 */
#include "evaluation/run_files.h"

#include "data/routes.h"
#include "evaluation/evaluation_log.h"
#include "evaluation/exchange_files.h"
#include "evaluation/track_exports.h"

#include <QDir>

namespace rd {

bool writeRunFiles(const EvaluationOutput& output, bool withTimes, int hoursToLocal, Progress& progress,
                   UserDialogs& dialogs)
{
    // The companion logs first: the tracks with times read them.
    const CompanionLogsWritten logs = writeCompanionLogs(output.loggerFiles, output.log);
    // Files left alone are only reported as information and do not make the result false.
    if (!logs.leftAlone.isEmpty())
        dialogs.information(QStringLiteral("These files are no logs of this program and were left as they are; the "
                                           "tracks with times beside them show no points outside the sector, and "
                                           "the map shows no findings of those flights:\n%1")
                                .arg(logs.leftAlone.join(u'\n')));
    if (!logs.failures.isEmpty())
        dialogs.warning(logs.failures.join(u'\n'));
    const bool written = exportFlownTracks(
        output.loggerFiles, {.line = true, .times = withTimes, .hoursToLocal = hoursToLocal}, progress, dialogs);
    // The KML export runs even after a log failed; the result is false if either step had a
    // failure.
    return logs.failures.isEmpty() && written;
}

QStringList lastEvaluatedFiles(const QString& competitionDir, int route)
{
    const QDir routeDir(QDir(competitionDir).filePath(routeWord(route)));
    QStringList lines, files;
    // An unreadable or missing exchange file gives an empty list.
    if (!readExchangeLines(routeDir.filePath(QStringLiteral("GPS_%1.TXT").arg(routeLetter(route))), &lines))
        return files;
    for (const QString& line : lines) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            files << QDir::cleanPath(routeDir.absoluteFilePath(QDir::fromNativeSeparators(name)));
    }
    return files;
}

} // namespace rd
