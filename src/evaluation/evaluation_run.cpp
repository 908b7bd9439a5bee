/*
 * Runs the evaluator over one route and gathers what it produced. runEvaluation checks the course
 * file and route directory, converts GPX files through convertGpxFile, refuses files that hold no
 * flight of the route, lets the user confirm the crew matches, then hands the rest to runEvaluator
 * and reads the result lines and the route's log. When the user picks the files in the evaluator's
 * own window, the refusal and matching run afterwards on the list the evaluator wrote, and result
 * lines are dropped in step with their files. Each failure is shown through dialogs and gives
 * nullopt.
 */
#include "evaluation/evaluation_run.h"

#include "data/routes.h"
#include "evaluation/exchange_files.h"
#include "evaluation/logger_check.h"
#include "evaluation/logger_files.h"
#include "evaluation/run_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace rd {

namespace {

// The converter needs no one: it gets as long as a route computation.
constexpr int kConverterTimeoutMs = 60000;

// True when nothing is left at path. QFileInfo::exists follows links, so the symlink test catches
// a link whose target is gone; a removal that fails is reported and gives false.
bool removeOld(const QString& path, UserDialogs& dialogs)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    if (QFile::remove(path))
        return true;
    dialogs.error(QStringLiteral("The old file '%1' cannot be deleted.").arg(QDir::toNativeSeparators(path)));
    return false;
}

QString logFileName(int route)
{
    return QStringLiteral("GPS_IN%1.LOG").arg(routeLetter(route));
}

// Only a run that did not end by itself has a message here; Finished gives an empty text, and the
// one caller asks only after finished() is false.
QString converterFailure(const ProcessOutcome& outcome, const QString& gpxFile)
{
    const QString name = QFileInfo(gpxFile).fileName();
    switch (outcome.status) {
    case ProcessOutcome::Status::TimedOut:
        return QStringLiteral("The program gpx2gac did not end within %1 s; it was stopped and %2 was not converted.")
            .arg(kConverterTimeoutMs / 1000)
            .arg(name);
    case ProcessOutcome::Status::Cancelled:
        return QStringLiteral("The program gpx2gac was cancelled; %1 was not converted.").arg(name);
    case ProcessOutcome::Status::Crashed:
        return QStringLiteral("The program gpx2gac ended abnormally; %1 was not converted.").arg(name);
    case ProcessOutcome::Status::FailedToStart:
        return QStringLiteral("The program gpx2gac cannot be started (%1); %2 was not converted.")
            .arg(outcome.errorText, name);
    case ProcessOutcome::Status::Finished: break;
    }
    return {};
}

// The files that the run evaluated: those it was given, else the list it
// wrote (the user chose them in its window).
QStringList evaluatedFiles(const QStringList& given, const QString& competitionDir, int route)
{
    // An empty given list means the evaluator's window chose the files, so the list comes from
    // lastEvaluatedFiles for the route.
    return given.isEmpty() ? lastEvaluatedFiles(competitionDir, route) : given;
}

// Only the suffix counts, in any case, so "FLIGHT.GPX" is a GPX file.
bool isGpxFile(const QString& path)
{
    return path.endsWith(QLatin1String(".gpx"), Qt::CaseInsensitive);
}

// Copies the route's course records out of competition.trat in the order courseRowsOf gives the
// rows.
std::vector<CourseRecord> courseOf(const Competition& competition, int route)
{
    std::vector<CourseRecord> rows;
    for (int row : competition.courseRowsOf(route))
        rows.push_back(competition.trat[row]);
    return rows;
}

// The files that hold no flight of the route, each with its reason, under
// the name the user gave (a GPX file for its conversion).
QStringList refusedFiles(const QStringList& files, const std::vector<CourseRecord>& course,
                         const std::map<QString, QString>& givenAs, QStringList* kept)
{
    // Each refused entry reads "name: reason", and a file produced by a conversion is named by its
    // GPX file through givenAs, so the user never sees the " conv.gac" name. Files with an empty
    // refusal reason go to *kept in their given order.
    QStringList refused;
    for (const QString& file : files) {
        const QString reason = loggerFlightRefusal(file, course);
        if (reason.isEmpty()) {
            if (kept)
                *kept << file;
            continue;
        }
        const auto original = givenAs.find(file);
        refused << QStringLiteral("%1: %2").arg(
            QDir::toNativeSeparators(original == givenAs.end() ? file : original->second), reason);
    }
    return refused;
}

// The refused entries follow the explanation one per line.
QString refusedText(int route, const QStringList& refused)
{
    return QStringLiteral("These logger files hold no flight of the %1 route and were not evaluated; the stored "
                          "results of their crews stay as they were:\n%2")
        .arg(routeWord(route), refused.join(u'\n'));
}

// The files matched to their crews and shown; nullopt when the user
// cancelled or files still share a crew (said, ending with `outcome`).
std::optional<QStringList> matchedFiles(const Competition& competition, int route, const QStringList& files,
                                        const std::map<QString, QString>& shownAs, const LoggerChoice& choice,
                                        const QString& outcome, UserDialogs& dialogs)
{
    // The confirmation may edit the matches, for example leave files out, so updateSharing and
    // matchConflicts work on the matches as the user left them. A false confirmation cancels with
    // no message.
    const std::vector<CrewIdentity> crews = crewIdentities(competition, route);
    std::vector<LoggerMatch> matches = matchLoggerFiles(files, crews, shownAs);
    if (choice.confirmMatches && !choice.confirmMatches(matches))
        return std::nullopt;
    updateSharing(matches);
    const QStringList conflicts = matchConflicts(matches);
    if (!conflicts.isEmpty()) {
        dialogs.error(conflicts.join(u'\n') + u'\n' + outcome);
        return std::nullopt;
    }
    QStringList kept;
    for (const LoggerMatch& m : matches)
        if (!m.leftOut)
            kept << m.file;
    // Leaving every file out ends the run as a conflict does, with `outcome` said last.
    if (kept.isEmpty()) {
        dialogs.error(QStringLiteral("Every logger file was left out. ") + outcome);
        return std::nullopt;
    }
    return kept;
}

} // namespace

// The converter is recorded only when it is executable, and it shares the evaluator's wait.
EvaluationPrograms EvaluationPrograms::besideProgram(const QString& programDir, ProcessWait* wait)
{
    EvaluationPrograms programs;
    programs.evaluator = EvaluatorProgram::besideProgram(programDir);
    programs.evaluator.wait = wait;
    const QString converter = QDir(programDir).absoluteFilePath(QStringLiteral("gpx2gac"));
    if (QFileInfo(converter).isExecutable())
        programs.converter = converter;
    return programs;
}

// Cuts the last four characters, the ".gpx" of a GPX name: "/r/flight.gpx" gives "/r/flight
// conv.gac".
QString convertedGpxPath(const QString& gpxFile)
{
    return gpxFile.left(gpxFile.size() - 4) + QStringLiteral(" conv.gac");
}

QString convertGpxFile(const EvaluationPrograms& programs, const QString& gpxFile, const QString& routeDir,
                       UserDialogs& dialogs)
{
    // An empty converter path means besideProgram found no executable gpx2gac.
    if (programs.converter.isEmpty()) {
        dialogs.error(QStringLiteral("The program gpx2gac is not beside this program; %1 was not converted.")
                          .arg(QFileInfo(gpxFile).fileName()));
        return {};
    }
    const QString converted = convertedGpxPath(QFileInfo(gpxFile).absoluteFilePath());
    // A converter that writes nothing must not leave an old conversion to be evaluated.
    if (!removeOld(converted, dialogs))
        return {};
    BlockingWait blocking;
    // The converter waits through the evaluator's wait when one is set, else through a blocking
    // wait that lives for this call only.
    ProcessWait& wait = programs.evaluator.wait ? *programs.evaluator.wait : blocking;
    QByteArray errors;
    const ProcessOutcome outcome = runProcess(programs.converter, {QFileInfo(gpxFile).absoluteFilePath()}, routeDir,
                                              kConverterTimeoutMs, wait, &errors);
    // A converter that did not end by itself may have left a partial file, so it is removed before
    // the message.
    if (!outcome.finished()) {
        QFile::remove(converted);
        dialogs.error(converterFailure(outcome, gpxFile));
        return {};
    }
    // A converter that ended by itself still fails when its exit code is not zero or it wrote no
    // file; its standard error, trimmed, is added to the message when there is any.
    if (outcome.exitCode != 0 || !QFileInfo(converted).isFile()) {
        QFile::remove(converted);
        const QString said = QString::fromLocal8Bit(errors).trimmed();
        dialogs.error(QStringLiteral("The GPX file %1 was not converted.").arg(QFileInfo(gpxFile).fileName())
                      + (said.isEmpty() ? QString() : QStringLiteral("\n\n") + said));
        return {};
    }
    return converted;
}

// The old result file is removed before anything else, so whichever step fails, no earlier run's
// results remain to be read as this one's.
std::optional<EvaluationOutput> runEvaluation(const Competition& competition, int route,
                                              const EvaluationPrograms& programs, const LoggerChoice& choice,
                                              UserDialogs& dialogs)
{
    const QDir dir(competition.dir);
    const QString resultPath = dir.filePath(legFileName(route));
    if (!removeOld(resultPath, dialogs))
        return std::nullopt;
    if (!QFileInfo(dir.filePath(courseFileName(route))).isFile()) {
        dialogs.error(QStringLiteral("File %1 does not exist.").arg(courseFileName(route)));
        return std::nullopt;
    }
    const QString routeDir = dir.filePath(routeWord(route));
    if (!QFileInfo(routeDir).isDir()) {
        dialogs.error(QStringLiteral("The directory %1 does not exist.").arg(routeWord(route)));
        return std::nullopt;
    }

    // convertedFrom maps each converted path back to its GPX file; it names refused files and
    // serves as the shown names for matching.
    QStringList given;
    std::map<QString, QString> convertedFrom; // a converted file: the GPX file it came from
    if (choice.kind == LoggerChoice::Kind::Gpx) {
        QString gpxFile = choice.gpxFile;
        // With a window, nullopt means the window was closed and ends the run silently; an empty
        // text falls through to the "No file selected." message.
        if (choice.chooseGpx) {
            if (gpxRecordsIn(routeDir).isEmpty()) {
                dialogs.error(kNoGpxRecord);
                return std::nullopt;
            }
            const std::optional<QString> chosen = choice.chooseGpx(routeDir);
            if (!chosen)
                return std::nullopt; // "Close": nothing to say
            gpxFile = *chosen;
        }
        if (gpxFile.isEmpty()) {
            dialogs.error(kNoFileSelected);
            return std::nullopt;
        }
        const QString converted = convertGpxFile(programs, gpxFile, routeDir, dialogs);
        if (converted.isEmpty())
            return std::nullopt;
        convertedFrom[converted] = gpxFile;
        given << converted;
    } else {
        // Non-GPX files are passed on as absolute paths, since the evaluator runs in the route
        // directory.
        for (const QString& file : choice.loggerFiles) {
            const QString path = QFileInfo(file).absoluteFilePath();
            if (!isGpxFile(path)) {
                given << path;
                continue;
            }
            // A GPX file among the logger files is converted as one given
            // alone would be; the evaluator reads no GPX.
            const QString converted = convertGpxFile(programs, path, routeDir, dialogs);
            if (converted.isEmpty())
                return std::nullopt;
            dialogs.information(QStringLiteral("%1 is a GPX file: it was converted into \"%2\" and that was evaluated.")
                                    .arg(QFileInfo(path).fileName(), QFileInfo(converted).fileName()));
            convertedFrom[converted] = path;
            given << converted;
        }
    }
    // The evaluator stops at a file it cannot read; say which before it runs.
    for (const QString& file : given) {
        // Every given file, converted or not, must be a readable regular file, or the run ends
        // before the evaluator starts.
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable()) {
            dialogs.error(QStringLiteral("The logger file %1 cannot be read.").arg(QDir::toNativeSeparators(file)));
            return std::nullopt;
        }
    }

    // A file without a flight would replace its crew's stored times by
    // "not passed": it is refused before the evaluator runs.
    const std::vector<CourseRecord> course = courseOf(competition, route);
    // Stays empty when nothing was refused; it becomes output.refused.
    QStringList refusedBefore;
    // An empty list means the user picks in the evaluator's window, so refusal and matching wait
    // until after the run.
    if (!given.isEmpty()) {
        QStringList kept;
        const QStringList refused = refusedFiles(given, course, convertedFrom, &kept);
        if (!refused.isEmpty()) {
            // When every file is refused the run ends with an error; when only some are, a warning
            // is shown and the run goes on with the rest.
            if (kept.isEmpty()) {
                dialogs.error(refusedText(route, refused));
                return std::nullopt;
            }
            dialogs.warning(refusedText(route, refused));
            refusedBefore = refused;
            given = kept;
        }
        const std::optional<QStringList> matched = matchedFiles(
            competition, route, given, convertedFrom, choice, QStringLiteral("Nothing was evaluated."), dialogs);
        if (!matched)
            return std::nullopt;
        given = *matched;
    }

    // The evaluator is looked for only after conversion and matching, so those messages come
    // first.
    if (!programs.evaluator.present()) {
        dialogs.error(QStringLiteral("The program gateeval is not beside this program; no results of the %1 route "
                                     "were read.")
                          .arg(routeWord(route)));
        return std::nullopt;
    }
    // An empty given list makes runEvaluator interactive: the evaluator's window opens and the
    // wait has no time limit.
    const EvaluatorRun run{EvaluatorRun::Mode::Flights, route, competition.dir, routeDir, given};
    if (!runEvaluator(programs.evaluator, run, dialogs))
        return std::nullopt;

    // The runner removed the old result file, and the evaluator writes its
    // list, results and log together: only a run that wrote results is read.
    if (!QFileInfo(resultPath).isFile()) {
        // The evaluator may end by itself and still write nothing; that is a failure here.
        dialogs.error(QStringLiteral("File %1 does not exist.").arg(legFileName(route)));
        return std::nullopt;
    }
    QStringList lines;
    if (!readExchangeLines(resultPath, &lines)) {
        dialogs.error(QStringLiteral("File %1 cannot be read.").arg(legFileName(route)));
        return std::nullopt;
    }
    EvaluationOutput output;
    QString error;
    // readResultLines checks the lines against the route and gives the reason in error when it
    // rejects them.
    std::optional<std::vector<ResultLine>> results = readResultLines(lines, route, &error);
    if (!results) {
        dialogs.error(error);
        return std::nullopt;
    }
    output.results = std::move(*results);
    output.refused = refusedBefore;
    // Gives the files the run was handed, or the list the evaluator wrote when it was handed none.
    output.loggerFiles = evaluatedFiles(given, competition.dir, route);
    // Files picked in the evaluator's window are judged after its run: the
    // lines of those without a flight are not stored.
    if (given.isEmpty() && output.loggerFiles.size() == qsizetype(output.results.size())) {
        // The later checks run only when there is one result line per file, so line k belongs to
        // file k; with any other count the lines are kept as the evaluator wrote them.
        QStringList kept;
        const QStringList refused = refusedFiles(output.loggerFiles, course, {}, &kept);
        if (!refused.isEmpty() && kept.isEmpty()) {
            dialogs.error(refusedText(route, refused));
            return std::nullopt;
        }
        if (!refused.isEmpty()) {
            dialogs.warning(refusedText(route, refused));
            // Result lines are kept by the index of their file: files A, B and C with B refused
            // keep results 0 and 2, in order.
            std::vector<ResultLine> lines;
            for (qsizetype k = 0; k < output.loggerFiles.size(); ++k)
                if (kept.contains(output.loggerFiles[k]))
                    lines.push_back(output.results[std::size_t(k)]);
            output.loggerFiles = kept;
            output.results = std::move(lines);
            output.refused = refused;
        }
        // No shown names are passed, because files picked in the evaluator's window were never
        // converted here.
        const std::optional<QStringList> matched =
            matchedFiles(competition, route, output.loggerFiles, {}, choice,
                         QStringLiteral("No results of this run were stored."), dialogs);
        if (!matched)
            return std::nullopt;
        // Only a confirmation that left files out changes the count, and only then are the result
        // lines filtered to the files kept.
        if (matched->size() != output.loggerFiles.size()) {
            std::vector<ResultLine> lines;
            for (qsizetype k = 0; k < output.loggerFiles.size(); ++k)
                if (matched->contains(output.loggerFiles[k]))
                    lines.push_back(output.results[std::size_t(k)]);
            output.loggerFiles = *matched;
            output.results = std::move(lines);
        }
    }
    // A log that is missing or unreadable leaves output.log empty without failing the run.
    const QString logPath = findIgnoringCase(dir.filePath(logFileName(route)));
    if (!logPath.isEmpty())
        readExchangeLines(logPath, &output.log);
    return output;
}

} // namespace rd
