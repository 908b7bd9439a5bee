/*
 * Runs the whole evaluator. runEvaluator parses the arguments, reads an optional --files list,
 * resolves relative course and output paths against the given directory and hands over to Run. Run
 * opens the log and reads the course. It then either writes the route legs (mode 1) or evaluates
 * the logger files and writes the output, the list of evaluated files and the log. Any failure
 * goes to the messenger and ends the run before the files are committed. Logger files are
 * evaluated through runInOrder on threads() threads.
 */
#include "evaluator_run.h"
#include "command_line.h"
#include "course.h"
#include "input_file.h"
#include "logger_evaluation.h"
#include "ordered_work.h"
#include "output_file.h"
#include "route_legs.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <thread>

namespace gateeval {

const char* const kWrongFieldCount = "Chybný počet parametrů";

namespace {

class Run {
public:
    // calls_ is declared, and so set, before log_, whose constructor takes it. The settings and
    // command line are held by reference and must outlive the Run.
    Run(const RunSettings& s, const CommandLine& cl)
        : s_(s), cl_(cl), calls_(s.fileSystem ? *s.fileSystem : FileSystemCalls::system()),
          log_(logPathFor(cl.outputPath), calls_)
    {
    }

    void execute(const std::optional<QStringList>& scriptedFiles)
    {
        if (!openOutput(log_))
            return;
        InputFile courseFile = openInputFile(cl_.coursePath, QStringLiteral("course file"));
        if (!courseFile.file) {
            fail(courseFile.error);
            return;
        }
        // The seconds without penalty are read only when evaluating, not in mode 1.
        std::optional<Course> course = readCourse(courseFile.file.get(), !cl_.legsMode, cl_.turnVariant);
        courseFile.file.reset();
        // readCourse refuses only UTF-16 text, hence this message.
        if (!course) {
            fail(utf16Refusal(QStringLiteral("course file"), cl_.coursePath));
            return;
        }
        course_ = *course;
        if (cl_.legsMode)
            writeLegs();
        else
            evaluateRoute(scriptedFiles);
    }

private:
    void fail(const QString& text) { s_.messenger->message(text); }

    bool openOutput(OutputFile& out)
    {
        if (out.open())
            return true;
        fail(out.error());
        return false;
    }

    // Every file is complete on the disk before the first one replaces its
    // old version, so a failed write leaves all the old files in place.
    bool commitAll(std::initializer_list<OutputFile*> files)
    {
        for (OutputFile* f : files) {
            if (!f->finish()) {
                fail(f->error());
                return false;
            }
        }
        for (OutputFile* f : files) {
            if (!f->commit()) {
                fail(f->error());
                return false;
            }
        }
        return true;
    }

    void writeLegs()
    {
        OutputFile out(cl_.outputPath, calls_);
        if (!openOutput(out))
            return;
        for (const std::string& line : routeLegLines(course_))
            out.line(line);
        commitAll({&out, &log_});
    }

    void evaluateRoute(const std::optional<QStringList>& scriptedFiles)
    {
        QStringList files;
        // A logger file on the command line, or any mode but 2, gives exactly one file; otherwise
        // a scripted list is used, then the chooser.
        if (cl_.loggerPath || !cl_.modeTwo) {
            // Any mode other than 1 and 2 takes the named file, even none.
            files << cl_.loggerPath.value_or(QString());
        } else if (scriptedFiles) {
            files = *scriptedFiles;
        } else {
            // Without a chooser this counts as leaving the window.
            const std::optional<QStringList> chosen =
                s_.chooser ? s_.chooser->choose(s_.currentDirectory) : std::nullopt;
            if (!chosen) {
                // Left without a calculation: only the (empty) log remains.
                commitAll({&log_});
                return;
            }
            files = *chosen;
        }
        // A course named "ROUTEB.TXT" gives "GPS_B.TXT" in the given directory.
        const QString listPath =
            QDir(s_.currentDirectory).filePath(QStringLiteral("GPS_%1.TXT").arg(routeLetter(cl_.coursePath)));
        OutputFile list(listPath, calls_);
        if (!openOutput(list))
            return;
        for (const QString& f : files)
            list.line(toWindows1250(f));
        OutputFile out(cl_.outputPath, calls_);
        if (!openOutput(out))
            return;
        // Cleared by the first logger file that reports an error.
        bool complete = true;
        // Read from every thread: only through const access, which never detaches.
        const QStringList& names = files;
        const std::function<LoggerOutcome(size_t)> evaluate = [&](size_t i) {
            return evaluateLoggerFile(course_, names.at(static_cast<qsizetype>(i)), s_.currentDirectory);
        };
        // On an error it reports the message and returns false; otherwise the file's log text and
        // result line are appended.
        const std::function<bool(LoggerOutcome&)> write = [&](LoggerOutcome& outcome) {
            if (!outcome.error.isEmpty()) {
                fail(outcome.error);
                complete = false;
                return false;
            }
            log_.text(outcome.log);
            out.line(outcome.result);
            return true;
        };
        runInOrder(static_cast<size_t>(files.size()), threads(), evaluate, write);
        // A single failed logger file leaves the list, the output and the log all uncommitted, so
        // their old versions stay.
        if (complete)
            commitAll({&list, &out, &log_});
    }

    int threads() const
    {
        if (s_.threads > 0)
            return s_.threads;
        // hardware_concurrency() may give 0 when unknown, so at least one thread is used.
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }

    const RunSettings& s_;
    const CommandLine& cl_;
    FileSystemCalls& calls_;
    OutputFile log_;
    Course course_;
};

// Reads the whole list, one name per line. Each name is trimmed, which also drops a CR, and empty
// lines are skipped. Relative names count from `here`: lines "a.igc", "" and "sub/../b.igc" in /d
// give /d/a.igc and /d/b.igc.
std::optional<QStringList> readFileList(const QString& path, const QDir& here, QString& error)
{
    InputFile list = openInputFile(here.filePath(path), QStringLiteral("list of logger files"));
    if (!list.file) {
        error = list.error;
        return std::nullopt;
    }
    QByteArray text;
    char chunk[1 << 14];
    // Reads until fread returns 0, at the end of the file or on an error.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, list.file.get())) > 0;)
        text.append(chunk, static_cast<qsizetype>(n));
    QStringList files;
    for (const QByteArray& raw : text.split('\n')) {
        const QString name = QString::fromUtf8(raw).trimmed();
        if (!name.isEmpty())
            files << QDir::cleanPath(here.absoluteFilePath(name));
    }
    return files;
}

} // namespace

void runEvaluator(const RunSettings& settings)
{
    const Invocation inv = parseArguments(settings.arguments);
    if (!inv.error.isEmpty()) {
        settings.messenger->message(inv.error);
        return;
    }
    const std::optional<CommandLine> cl = parseCommandLine(inv.fieldText);
    if (!cl) {
        settings.messenger->message(QString::fromUtf8(kWrongFieldCount));
        return;
    }
    std::optional<QStringList> scripted;
    if (inv.fileList) {
        QString error;
        scripted = readFileList(*inv.fileList, QDir(settings.currentDirectory), error);
        if (!scripted) {
            settings.messenger->message(error);
            return;
        }
        // The list is read, and a bad one reported, before this conflict is checked.
        if (cl->loggerPath) {
            settings.messenger->message(
                QStringLiteral("The option --files cannot be used with a logger file on the command line."));
            return;
        }
    }
    // Relative names count from the given directory, not the process's.
    CommandLine resolved = *cl;
    const QDir here(settings.currentDirectory);
    // An empty path stays empty rather than being joined to the directory.
    if (!resolved.coursePath.isEmpty())
        resolved.coursePath = here.filePath(resolved.coursePath);
    if (!resolved.outputPath.isEmpty())
        resolved.outputPath = here.filePath(resolved.outputPath);
    Run run(settings, resolved);
    run.execute(scripted);
}

} // namespace gateeval
