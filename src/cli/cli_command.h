#pragma once

#include "cli/cli_support.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rd::cli {

// A sub-command of rallydesk-cli. Messages go to standard error exactly as
// the windows would show them; the return value is the exit code. The
// arguments are parsed before it runs: a malformed command line prints the
// usage and exits 2.
struct Command {
    QString name;
    QString usage;
    CommandOptions options;
    int minimumArguments = 0;
    int maximumArguments = 0;
    std::function<int(const Arguments& args)> run;
};

// Registers a command at start-up; used through RD_CLI_COMMAND.
bool registerCommand(Command command);
const std::vector<Command>& commands();

} // namespace rd::cli

#define RD_CLI_CONCAT_(a, b) a##b
#define RD_CLI_CONCAT(a, b) RD_CLI_CONCAT_(a, b)
#define RD_CLI_COMMAND(...)                                                                                            \
    static const bool RD_CLI_CONCAT(rdCliRegistered, __LINE__) = rd::cli::registerCommand(rd::cli::Command{__VA_ARGS__})
