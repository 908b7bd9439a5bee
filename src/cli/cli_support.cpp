/*
 * Helpers shared by the command-line sub-commands. They parse the command line, hold the --wait
 * writer timeout, open a competition directory, read routes and starting numbers, check output
 * paths, write PDFs and turn a command's outcome into an exit code. parseArguments and
 * takeWaitOption build what a command receives. The other helpers report each failure through the
 * UserDialogs they are given, then return nullopt, false or kFailed. takeWaitOption stores the
 * wait in a file-level value that openCompetitionDir copies into every open request, so the wait
 * applies only to competitions opened after it is taken.
 */
#include "cli/cli_support.h"

#include "common/text_helpers.h"
#include "data/competition_store.h"
#include "data/owned_files.h"
#include "data/routes.h"

#include "reports/output.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace rd::cli {

std::optional<Arguments> parseArguments(const QStringList& args, const CommandOptions& known, int minimum, int maximum,
                                        QString* error)
{
    Arguments parsed;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Anything not starting with "--" is positional, and so is a lone "--": it is kept as an
        // argument rather than ending the options.
        if (!arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--")) {
            parsed.positional << arg;
            continue;
        }
        if (known.withoutValue.contains(arg)) {
            if (parsed.flags.contains(arg)) {
                *error = QStringLiteral("The option %1 is given twice.").arg(arg);
                return std::nullopt;
            }
            parsed.flags.insert(arg);
            continue;
        }
        // The repeatable option is accepted even when it is not listed in withValue.
        if (!known.withValue.contains(arg) && arg != known.repeatable) {
            *error = QStringLiteral("Unknown option %1.").arg(arg);
            return std::nullopt;
        }
        const auto words = known.words.find(arg);
        // Options missing from `words` take one value. With words {"--time": 2} and "--time SP
        // 10:00:00", the value becomes "SP 10:00:00" and i skips both words.
        const int count = words == known.words.end() ? 1 : words->second;
        // The last value word sits at i + count, which must be inside the list. For the single
        // argument "--route", i 0 and count 1 give 1 >= 1, so the value is reported missing.
        if (i + count >= args.size()) {
            *error = count == 1 ? QStringLiteral("The option %1 needs a value.").arg(arg)
                                : QStringLiteral("The option %1 needs %2 values.").arg(arg).arg(count);
            return std::nullopt;
        }
        // The value words are taken as they stand, even when one of them begins with "--".
        const QString value = args.mid(i + 1, count).join(QLatin1Char(' '));
        i += count;
        // Repeated values are appended in order with no duplicate check, unlike the other options.
        if (arg == known.repeatable) {
            parsed.repeated << value;
            continue;
        }
        if (parsed.values.count(arg)) {
            *error = QStringLiteral("The option %1 is given twice.").arg(arg);
            return std::nullopt;
        }
        parsed.values[arg] = value;
    }
    // The positional count is checked only after every option and its values have been consumed.
    if (parsed.positional.size() < minimum || parsed.positional.size() > maximum) {
        *error = QStringLiteral("Wrong number of arguments.");
        return std::nullopt;
    }
    return parsed;
}

namespace {
// Milliseconds; 0 until takeWaitOption or setWriterWait changes it.
int g_writerWaitMs = 0;
}

void setWriterWait(int seconds)
{
    // The caller bounds the value to 0..86400 seconds, so the product is at most 86,400,000 and
    // fits in an int.
    g_writerWaitMs = seconds * 1000;
}

int writerWaitMs()
{
    return g_writerWaitMs;
}

bool takeWaitOption(QStringList& args, QString* error)
{
    const int at = args.indexOf(QStringLiteral("--wait"));
    if (at < 0)
        return true;
    bool ok = false;
    // When --wait is the last word, ok stays false and the missing value is reported like a bad
    // number.
    const int seconds = at + 1 < args.size() ? args.at(at + 1).toInt(&ok) : 0;
    if (!ok || seconds < 0 || seconds > 24 * 3600) {
        *error = QStringLiteral("The option --wait needs a number of seconds (0..86400).");
        return false;
    }
    // The first --wait and its value are removed before looking for a second one. For example,
    // "--wait 30" sets a 30000 ms wait.
    args.remove(at, 2);
    if (args.contains(QStringLiteral("--wait"))) {
        *error = QStringLiteral("The option --wait is given twice.");
        return false;
    }
    setWriterWait(seconds);
    return true;
}

bool openCompetitionDir(Competition& competition, const QString& dir, UserDialogs& dialogs, StoreAccessMode access)
{
    // Checked before opening, so a missing directory gets this message rather than whatever the
    // store would report.
    if (!QFileInfo(dir).isDir()) {
        dialogs.error(QStringLiteral("The directory %1 does not exist.").arg(dir));
        return false;
    }
    OpenRequest request;
    request.access = access;
    request.waitMs = g_writerWaitMs;
    // The store receives the absolute path, and only OpenOutcome::Opened counts as success.
    return openCompetition(competition, QFileInfo(dir).absoluteFilePath(), dialogs, request) == OpenOutcome::Opened;
}

std::optional<int> routeArgument(const QString& text, UserDialogs& dialogs)
{
    const auto route = parseRoute(text);
    if (!route)
        dialogs.error(QStringLiteral("Unknown route %1: use RED, GREEN, BLUE, YELLOW or 1..4.").arg(text));
    return route;
}

int saveAndExit(Competition& competition, CliDialogs& dialogs, bool succeeded)
{
    // A refused command keeps nothing of what it began.
    if (!succeeded)
        return kFailed;
    // What is unchanged is already on disk as closing the program would write it.
    if (!saveChanges(competition, dialogs))
        return kFailed;
    // problems counts every error and warning that went through CliDialogs, including those raised
    // while saving.
    return dialogs.problems == 0 ? kDone : kDoneWithWarnings;
}

CliCourseContext::CliCourseContext(Competition& competition, UserDialogs& dialogs)
    : context{competition, dialogs, EvaluatorProgram::besideProgram(QCoreApplication::applicationDirPath()), state}
{
}

std::optional<int> openForRoute(Competition& competition, const Arguments& args, UserDialogs& dialogs,
                                StoreAccessMode access)
{
    // Positional 0 is the directory and 1 is the route. Callers register at least two positional
    // arguments, so both exist.
    if (!openCompetitionDir(competition, args.positional.at(0), dialogs, access))
        return std::nullopt;
    return routeArgument(args.positional.at(1), dialogs);
}

std::optional<int> routeAt(const Arguments& args, int index, UserDialogs& dialogs)
{
    // A missing argument gets its own message instead of an out-of-range read.
    if (args.positional.size() <= index) {
        dialogs.error(QStringLiteral("A route is missing: RED, GREEN, BLUE, YELLOW or 1..4."));
        return std::nullopt;
    }
    return routeArgument(args.positional.at(index), dialogs);
}

std::optional<std::vector<int>> startingNumbers(const QString& text, UserDialogs& dialogs)
{
    std::vector<int> numbers;
    // Every comma-separated item must be a whole number of at least 1. "1, 2" gives [1, 2], while
    // "3,,4" or an empty text stops at the empty item.
    for (const QString& item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int number = item.trimmed().toInt(&ok);
        if (!ok || number < 1) {
            dialogs.error(QStringLiteral("'%1' is not a starting number.").arg(item));
            return std::nullopt;
        }
        numbers.push_back(number);
    }
    return numbers;
}

bool outputsAllowed(const Competition& competition, const Arguments& args, const QStringList& options,
                    UserDialogs& dialogs)
{
    for (const QString& option : options) {
        // Stops at the first option whose path is refused, naming that option in the message.
        const QString refusal = outputPathRefusal(competition.dir, args.value(option));
        if (!refusal.isEmpty()) {
            dialogs.error(QStringLiteral("%1: %2").arg(option, refusal));
            return false;
        }
    }
    return true;
}

int writeReportPdf(const reports::PreparedReport& prepared, const QString& path, UserDialogs& dialogs)
{
    // The report is prepared and then written; a non-empty string is the error text.
    const QString error = reports::writePdf(prepared.report.prepare(), path);
    if (!error.isEmpty()) {
        dialogs.error(error);
        return kFailed;
    }
    return kDone;
}

void printLine(const QString& line)
{
    // Names from files reach the terminal as text, never as its commands.
    std::printf("%s\n", terminalText(line).toUtf8().constData());
}

} // namespace rd::cli
