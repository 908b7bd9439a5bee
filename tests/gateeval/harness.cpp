/*
 * Runs the evaluator for tests in three ways. EvaluatorRun::run passes its temporary directory,
 * recording messenger, scripted chooser and optional file-system calls to runEvaluator in this
 * process. runProgram starts the built binary as a child process. evaluateInMemory reads a course
 * and a logger text through temporary streams and collects the log lines of one FlightEvaluation.
 */
#include "harness.h"

#include "course.h"
#include "flight_evaluation.h"
#include "logger_reader.h"

#include <QDir>
#include <QProcess>

#include <cstdio>

namespace testing_support {

void EvaluatorRun::run(const QString& fieldText, const QStringList& extra)
{
    gateeval::RunSettings s;
    s.arguments = extra;
    // The field text comes after the extra arguments, so it is always the last argument.
    s.arguments << fieldText;
    s.currentDirectory = dir.path();
    s.messenger = &messenger;
    s.chooser = &chooser;
    // This stays null unless a test installs its own calls.
    s.fileSystem = fileSystem;
    s.threads = threads;
    gateeval::runEvaluator(s);
}

QStringList EvaluatorRun::files() const
{
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

ProgramRun runProgram(const QString& dir, const QStringList& arguments)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(RALLYDESK_BIN_DIR "/gateeval", arguments);
    ProgramRun run;
    run.finished = p.waitForFinished(20000);
    // After a kill the process is waited on again, so it has ended before its exit code and error
    // output are read.
    if (!run.finished) {
        p.kill();
        p.waitForFinished();
    }
    run.exitCode = p.exitCode();
    run.errors = QString::fromUtf8(p.readAllStandardError());
    return run;
}

namespace {
class Collect : public gateeval::LineSink {
public:
    void line(std::string_view text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

std::FILE* memoryFile(const std::string& text)
{
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}
} // namespace

Evaluation evaluateInMemory(const std::string& courseText, const std::string& loggerText, bool turnVariant,
                            const std::string& loggerName, bool pruneFarLines)
{
    std::FILE* cf = memoryFile(courseText);
    const std::optional<gateeval::Course> course = gateeval::readCourse(cf, true, turnVariant);
    std::fclose(cf);
    // A course that cannot be read gives an empty result and log, marked refused.
    if (!course)
        return {{}, {}, true};
    Collect log;
    gateeval::FlightEvaluation ev(*course, log, gateeval::crewNumber(loggerName), pruneFarLines);
    std::FILE* lf = memoryFile(loggerText);
    // The reader and the evaluation write to the same Collect, so the log keeps the order in which
    // both emit lines.
    const bool read = gateeval::readLoggerFile(lf, ev, *course, log);
    std::fclose(lf);
    return {ev.resultLine(), log.lines, !read};
}

} // namespace testing_support
