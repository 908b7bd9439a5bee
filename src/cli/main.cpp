/*
 * Runs the command-line tool. Commands add themselves to a static registry through
 * registerCommand, and main looks one up by its first argument. Help and version requests are
 * answered from the raw arguments before any Qt application exists. Otherwise main sets
 * environment defaults for an offscreen GUI application, takes out the --wait option, checks the
 * remaining arguments against the command's options and argument counts, and runs the command. A
 * command that answers kUsage gets its usage line printed with a reason.
 */
#include "cli/cli_command.h"
#include "data/competition_locks.h"

#include <QGuiApplication>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <optional>
#include <unistd.h>
#include <vector>

namespace rd::cli {

namespace {
// A function-local static is created on first use, so registrations from static initializers in
// other files find the vector ready, whatever order those files are initialized in.
std::vector<Command>& registry()
{
    static std::vector<Command> all;
    return all;
}
} // namespace

// Answers true so that a registration can initialize a static bool at namespace scope. Commands
// keep their registration order, which is the order the usage list shows.
bool registerCommand(Command command)
{
    registry().push_back(std::move(command));
    return true;
}

const std::vector<Command>& commands()
{
    return registry();
}

} // namespace rd::cli

namespace {

const char* const kExitCodes = "exit codes: 0 done, 1 refused or failed (nothing kept), 2 wrong command line, "
                               "3 done with warnings (what was done is saved)\n";

void printUsage(std::FILE* to)
{
    std::fprintf(to, "usage: rallydesk-cli [--wait SECONDS] COMMAND ARGS...\n"
                     "       rallydesk-cli --help | --version | help COMMAND | COMMAND --help\n"
                     "  --wait SECONDS  a command that saves waits up to SECONDS for another program that holds\n"
                     "                  the competition for writing (default 0: refused at once); commands\n"
                     "                  that only show it (check, table-show, settings, crews list, course)\n"
                     "                  run beside a writer\n"
                     "commands:\n");
    for (const auto& command : rd::cli::commands())
        std::fprintf(to, "  %s\n", command.usage.toLocal8Bit().constData());
    std::fputs(kExitCodes, to);
}

int usage()
{
    printUsage(stderr);
    return rd::cli::kUsage;
}

int usageOf(const rd::cli::Command& command, const QString& reason)
{
    std::fprintf(stderr, "%s\nusage: rallydesk-cli %s\n", reason.toLocal8Bit().constData(),
                 command.usage.toLocal8Bit().constData());
    return rd::cli::kUsage;
}

// A linear search: when two commands share a name, the first registered one wins. Answers nullptr
// when no command has the name.
const rd::cli::Command* commandNamed(const QString& name)
{
    for (const auto& command : rd::cli::commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

// --version, --help, help and help COMMAND (or COMMAND --help) print to
// standard output and end at once: asked for, they are no wrong command
// line. Answered before the application starts, so nothing is set up for
// them.
std::optional<int> answerAlone(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Only a lone "--version" counts. With more arguments, "--version" reaches the command lookup
    // and ends as a wrong command line.
    if (args == QStringList{QStringLiteral("--version")}) {
        std::puts("rallydesk-cli " RALLYDESK_VERSION);
        return rd::cli::kDone;
    }
    if (args == QStringList{QStringLiteral("--help")} || args == QStringList{QStringLiteral("help")}) {
        printUsage(stdout);
        return rd::cli::kDone;
    }
    // Both "help crews" and "crews --help" have exactly two arguments. "crews list --help" has
    // three, so it goes on to the command's own argument parsing.
    const bool helpFirst = args.size() == 2 && args[0] == QLatin1String("help");
    const bool helpLast = args.size() == 2 && args[1] == QLatin1String("--help");
    if (!helpFirst && !helpLast)
        return std::nullopt;
    const QString name = helpFirst ? args[1] : args[0];
    const rd::cli::Command* command = commandNamed(name);
    if (!command) {
        std::fprintf(stderr, "There is no command \"%s\".\n", name.toLocal8Bit().constData());
        // An unknown name after help is a wrong command line: the full usage goes to standard
        // error and the exit code is kUsage.
        return usage();
    }
    std::printf("usage: rallydesk-cli [--wait SECONDS] %s\n", command->usage.toLocal8Bit().constData());
    std::fputs(kExitCodes, stdout);
    return rd::cli::kDone;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> code = answerAlone(argc, argv))
        return *code;
    // Reports paint text into PDF files, which needs fonts and so a GUI
    // application; the offscreen platform keeps it free of any display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform asks for a runtime directory; without one it warns on
    // standard error, where only the program's own messages belong.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // One directory per user id, for example rallydesk-runtime-1000 under the temporary
        // directory. The owner-only permissions are set even when the directory already existed.
        const QByteArray runtime =
            QDir::tempPath().toLocal8Bit() + "/rallydesk-runtime-" + QByteArray::number(::getuid());
        QDir().mkpath(QString::fromLocal8Bit(runtime));
        QFile::setPermissions(QString::fromLocal8Bit(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString waitError;
    // --wait comes before COMMAND, so it has to be taken out before the command name is read.
    if (!rd::cli::takeWaitOption(args, &waitError)) {
        std::fprintf(stderr, "%s\n", waitError.toLocal8Bit().constData());
        return usage();
    }
    if (args.isEmpty())
        return usage();
    const QString name = args.takeFirst();
    // Set before the command runs, so any lock the command takes carries this command's name.
    rd::setLockHolderProgram(QStringLiteral("rallydesk-cli ") + name);
    if (const rd::cli::Command* found = commandNamed(name)) {
        const rd::cli::Command& command = *found;
        QString reason;
        const auto parsed =
            rd::cli::parseArguments(args, command.options, command.minimumArguments, command.maximumArguments, &reason);
        if (!parsed)
            return usageOf(command, reason);
        const int code = command.run(*parsed);
        // A command that refuses its parsed arguments gets only its own usage line with a general
        // reason, not the whole list.
        return code == rd::cli::kUsage ? usageOf(command, QStringLiteral("Wrong arguments.")) : code;
    }
    // An unknown command name prints the whole usage list.
    return usage();
}
