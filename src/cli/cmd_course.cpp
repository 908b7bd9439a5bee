// Course commands: importing a course text file, computing a route through
// the evaluator, listing a route's rows.
#include "cli/cli_command.h"
#include "cli/cli_support.h"

#include "commands/course_commands.h"
#include "course/route_names.h"
#include "data/competition_store.h"

#include <QCoreApplication>

namespace rd::cli {

namespace {

// Relays to standard error and remembers whether anything went wrong.
class CountingDialogs : public StderrDialogs {
public:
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

std::optional<int> routeArgument(const QString& text, UserDialogs& dialogs)
{
    const auto route = parseRoute(text);
    if (!route)
        dialogs.error(QStringLiteral("Unknown route %1: use RED, GREEN, BLUE, YELLOW or 1..4.").arg(text));
    return route;
}

// "DIR ROUTE": opens the competition and reads the route; nullopt after a message.
std::optional<int> openOnRoute(const QStringList& args, Competition& competition, UserDialogs& dialogs)
{
    if (!openCompetitionDir(competition, args.at(0), dialogs))
        return std::nullopt;
    return routeArgument(args.at(1), dialogs);
}

bool saveAll(Competition& competition, UserDialogs& dialogs)
{
    return saveTables(competition, dialogs) && saveSettings(competition, dialogs);
}

int runImport(const QStringList& args)
{
    QStringList rest = args;
    QString routeText;
    const int option = int(rest.indexOf(QStringLiteral("--route")));
    if (option >= 0) {
        if (option + 1 >= rest.size())
            return 2;
        routeText = rest.at(option + 1);
        rest.remove(option, 2);
    }
    if (rest.size() != 2)
        return 2;
    CountingDialogs dialogs;
    Competition competition;
    if (!openCompetitionDir(competition, rest.at(0), dialogs))
        return 1;
    if (!routeText.isEmpty()) {
        const auto route = routeArgument(routeText, dialogs);
        if (!route)
            return 2;
        competition.settings.GCisEt = *route;
    }
    CourseState state;
    CourseContext context{competition, dialogs, EvaluatorProgram::besideProgram(QCoreApplication::applicationDirPath()),
                          state};
    const bool imported = importCourseFile(context, rest.at(1));
    if (!saveAll(competition, dialogs))
        return 1;
    return imported && dialogs.problems == 0 ? 0 : 1;
}

int runCompute(const QStringList& args)
{
    if (args.size() != 2)
        return 2;
    CountingDialogs dialogs;
    Competition competition;
    const auto route = openOnRoute(args, competition, dialogs);
    if (!route)
        return 1;
    competition.settings.GCisEt = *route;
    competition.settings.GZmTr[*route - 1] = true;
    // As the course window's close does: landing rows first.
    CourseState state;
    state.GTrat = true;
    CourseContext context{competition, dialogs, EvaluatorProgram::besideProgram(QCoreApplication::applicationDirPath()),
                          state};
    computeCurrentRoute(context);
    if (!saveAll(competition, dialogs))
        return 1;
    return state.GZkTr && dialogs.problems == 0 ? 0 : 1;
}

int runList(const QStringList& args)
{
    if (args.size() != 2)
        return 2;
    CountingDialogs dialogs;
    Competition competition;
    const auto route = openOnRoute(args, competition, dialogs);
    if (!route)
        return 1;
    printLine(QStringLiteral("CisUs CisMi Misto Latit Long DelkaUs TUZ DelkaUsOK TUZ_OK"));
    for (int row : competition.courseRowsOf(*route)) {
        const CourseRecord& r = competition.trat[row];
        const QString line = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                                 .arg(r.CisUs)
                                 .arg(r.CisMi)
                                 .arg(r.Misto.isEmpty() ? QStringLiteral("-") : r.Misto)
                                 .arg(r.Latit, 0, 'f', 6)
                                 .arg(r.Long, 0, 'f', 6)
                                 .arg(r.DelkaUs, 0, 'f', 2)
                                 .arg(r.TUZ)
                                 .arg(r.DelkaUsOK, 0, 'f', 2)
                                 .arg(r.TUZ_OK);
        printLine(line);
    }
    return 0;
}

} // namespace

RD_CLI_COMMAND(QStringLiteral("import-course"), QStringLiteral("import-course DIR FILE [--route ROUTE]"), runImport);
RD_CLI_COMMAND(QStringLiteral("compute-route"), QStringLiteral("compute-route DIR ROUTE"), runCompute);
RD_CLI_COMMAND(QStringLiteral("course"), QStringLiteral("course DIR ROUTE"), runList);

} // namespace rd::cli
