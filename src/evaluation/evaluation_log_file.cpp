/*
 * Finds a crew's logger file in a route folder and reads the evaluation log written beside it.
 * readEvaluationLog looks for "<logger file>_evaluation.log" without regard to case and accepts it
 * only when isCompanionLog sees our section header. evaluatedLoggerFile uses that check to prefer,
 * among the files of one starting number, the file whose evaluation log was modified last, and
 * falls back to the logger file modified last.
 */
#include "evaluation/evaluation_events.h"

#include "evaluation/evaluation_log.h"
#include "evaluation/exchange_files.h"
#include "evaluation/logger_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace rd {

QString evaluationLogPath(const QString& loggerFile)
{
    return replacedExtension(loggerFile, QStringLiteral("_evaluation.log"));
}

std::optional<QStringList> readEvaluationLog(const QString& loggerFile)
{
    const QString path = findIgnoringCase(evaluationLogPath(loggerFile));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QStringList lines;
    // A file of that name that is not ours holds no findings.
    if (!readExchangeLines(path, &lines) || !isCompanionLog(lines))
        return std::nullopt;
    return lines;
}

// Gives an empty string on failure, with the reason in *why only when why is not null.
QString evaluatedLoggerFile(const QString& routeDir, int startNumber, QString* why)
{
    const QString folder = QDir(routeDir).dirName();
    auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        return QString();
    };
    if (!QFileInfo(routeDir).isDir())
        return fail(QStringLiteral("The %1 folder does not exist.").arg(folder));
    QString best, newestFile;
    QDateTime bestLog, newestTime;
    for (const QString& file : loggerFilesIn(routeDir)) {
        // A starting number of zero or less matches no file, so the loop keeps nothing and the
        // call ends in the "No logger file" failure.
        if (startNumber <= 0 || crewNumberOfLoggerFile(file) != startNumber)
            continue;
        const QDateTime modified = QFileInfo(file).lastModified();
        if (newestFile.isEmpty() || modified > newestTime) {
            newestFile = file;
            newestTime = modified;
        }
        // A file without an evaluation log of ours can still be the newest file, but it never
        // becomes best.
        if (!readEvaluationLog(file))
            continue;
        const QDateTime logTime = QFileInfo(findIgnoringCase(evaluationLogPath(file))).lastModified();
        if (best.isEmpty() || logTime > bestLog) {
            best = file;
            bestLog = logTime;
        }
    }
    if (!best.isEmpty())
        return best;
    if (!newestFile.isEmpty())
        return newestFile;
    return fail(QStringLiteral("No logger file of starting number %1 in the %2 folder.").arg(startNumber).arg(folder));
}

} // namespace rd
