#include "evaluation/run_files.h"

#include "data/routes.h"
#include "evaluation/evaluation_log.h"
#include "evaluation/exchange_files.h"
#include "evaluation/track_exports.h"

#include <QDir>

namespace rd {

bool writeRunFiles(const EvaluationOutput& output, bool withTimes, Progress& progress, UserDialogs& dialogs)
{
    // The companion logs first: the tracks with times read them.
    const QStringList problems = writeCompanionLogs(output.loggerFiles, output.log);
    if (!problems.isEmpty())
        dialogs.warning(problems.join(u'\n'));
    const bool written = exportFlownTracks(output.loggerFiles, {.line = true, .times = withTimes}, progress, dialogs);
    return problems.isEmpty() && written;
}

QStringList lastEvaluatedFiles(const QString& competitionDir, int route)
{
    const QDir routeDir(QDir(competitionDir).filePath(routeWord(route)));
    QStringList lines, files;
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
