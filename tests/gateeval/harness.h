#pragma once

#include "evaluator_run.h"
#include "file_system_calls.h"
#include "flight_builder.h"

#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class RecordingMessenger : public gateeval::Messenger {
public:
    void message(const QString& text) override { messages << text; }
    QStringList messages;
};

class ScriptedChooser : public gateeval::FileChooser {
public:
    std::optional<QStringList> answer;
    QString askedIn;
    std::optional<QStringList> choose(const QString& directory) override
    {
        askedIn = directory;
        return answer;
    }
};

// Runs the whole evaluator in a temporary directory, as the program would
// with that directory current.
struct EvaluatorRun {
    QTemporaryDir dir;
    RecordingMessenger messenger;
    ScriptedChooser chooser;
    gateeval::FileSystemCalls* fileSystem = nullptr;
    int threads = 0;

    QString path(const QString& name) const { return dir.filePath(name); }
    void run(const QString& fieldText, const QStringList& extra = {});
    QStringList files() const;
};

// The real program, headless, in `dir`; ended if it still runs after 20 s.
struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString errors;
};
ProgramRun runProgram(const QString& dir, const QStringList& arguments);

// Mode 2 in memory: result line and log lines of one logger text.
struct Evaluation {
    std::string result;
    std::vector<std::string> log;
    bool refused = false; // the course or the logger text was UTF-16
};
Evaluation evaluateInMemory(const std::string& courseText, const std::string& loggerText, bool turnVariant = false,
                            const std::string& loggerName = "01_crew.igc", bool pruneFarLines = true);

} // namespace testing_support
