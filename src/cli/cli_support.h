#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "data/competition_store.h"
#include "reports/tables/prepared_report.h"
#include "workflows/course_workflows.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace rd::cli {

// Exit codes: 0 done, 1 refused or failed (a message said why; nothing of
// the command was kept), 2 the command line itself was wrong (the usage is
// printed), 3 done with warnings (what was stored is saved, the warnings
// named what was left out).
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kDoneWithWarnings = 3;

// The windows' messages on standard error; remembers whether anything went
// wrong, so that the command exits non-zero after an error or a warning.
class CliDialogs : public StderrDialogs {
public:
    // `answerYes`: the command's --force answers the questions.
    explicit CliDialogs(bool answerYes = false) : StderrDialogs(answerYes) {}
    int problems = 0;
    void warning(const QString& text) override
    {
        ++problems;
        StderrDialogs::warning(text);
    }
    void error(const QString& text) override
    {
        ++problems;
        StderrDialogs::error(text);
    }
};

// A command's arguments: the positional ones and the --options.
struct Arguments {
    QStringList positional;
    std::map<QString, QString> values; // --name VALUE
    QSet<QString> flags;               // --name
    QStringList repeated;              // values of options that may be given more than once, in order

    bool has(const QString& option) const { return values.count(option) || flags.contains(option); }
    QString value(const QString& option) const
    {
        const auto found = values.find(option);
        return found == values.end() ? QString() : found->second;
    }
};

// The options a command knows.
struct CommandOptions {
    QSet<QString> withValue;    // "--route" ...
    QSet<QString> withoutValue; // "--force" ...
    QString repeatable;         // one option with a value that may repeat ("--group")
    // Options whose value is several words ("--time POINT TIME"): how many.
    // The command gets them joined by one blank.
    std::map<QString, int> words = {};
};

// Parses `args`; nullopt (with the reason in *error) for an unknown option,
// an option without its value, an option given twice, or a positional count
// outside [minimum, maximum].
std::optional<Arguments> parseArguments(const QStringList& args, const CommandOptions& known, int minimum, int maximum,
                                        QString* error);

// The global option --wait SECONDS: how long a writer waits for another
// writer to finish before it is refused.
void setWriterWait(int seconds);
int writerWaitMs();
// Takes "--wait SECONDS" out of the command line; false (with the reason)
// when its value is missing or not a number of seconds.
bool takeWaitOption(QStringList& args, QString* error);

// Opens the competition in `dir` as "OK" of "&Open" would, with a message
// when the directory does not exist. Commands that can save open it as the
// writer (refused while another writer holds it); commands that only show
// it open it as readers, beside a writer.
bool openCompetitionDir(Competition& competition, const QString& dir, UserDialogs& dialogs,
                        StoreAccessMode access = StoreAccessMode::Writer);

// "RED", "green", "3" ...; nullopt after a message.
std::optional<int> routeArgument(const QString& text, UserDialogs& dialogs);

// A route command's start: opens the competition named first and reads the
// route named second; nullopt after a message.
std::optional<int> openForRoute(Competition& competition, const Arguments& args, UserDialogs& dialogs,
                                StoreAccessMode access = StoreAccessMode::Writer);

// Saves what the command changed when it succeeded, so the files hold what
// closing the program would write; a refused command saves nothing. The
// exit code of a command that changed it.
int saveAndExit(Competition& competition, CliDialogs& dialogs, bool succeeded = true);

// The course context of a command: the evaluator beside rallydesk-cli.
struct CliCourseContext {
    CourseState state;
    CourseContext context;
    CliCourseContext(Competition& competition, UserDialogs& dialogs);
};

// The route of a route report or command given as the positional argument
// `index`; nullopt after a message.
std::optional<int> routeAt(const Arguments& args, int index, UserDialogs& dialogs);

// "N,N,..." starting numbers; nullopt after a message naming the faulty one.
std::optional<std::vector<int>> startingNumbers(const QString& text, UserDialogs& dialogs);

// The output files given with `options` (--pdf FILE ...): false after a
// message when one of them would replace a file of the competition.
bool outputsAllowed(const Competition& competition, const Arguments& args, const QStringList& options,
                    UserDialogs& dialogs);

// Writes a report as PDF; the exit code, after a message when it failed.
int writeReportPdf(const reports::PreparedReport& prepared, const QString& path, UserDialogs& dialogs);

// One line of output on standard output, UTF-8.
void printLine(const QString& line);

} // namespace rd::cli
