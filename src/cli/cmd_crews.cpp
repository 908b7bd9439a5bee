// Crews: import, list, set, delete.
#include "cli/cli_command.h"
#include "cli/crews_cli_support.h"

#include "common/atomic_file.h"
#include "common/day_time.h"
#include "crews/competitors.h"
#include "data/routes.h"

namespace rd::cli {

namespace {

int importFile(Competition& competition, const Arguments& args, CliDialogs& dialogs)
{
    // import needs exactly DIR, import and FILE.
    if (args.positional.size() != 3)
        return kUsage;
    QByteArray bytes;
    QString error;
    // The whole file is read first, so a read error fails before any crew changes.
    if (!readRegularFile(args.positional.at(2), &bytes, &error)) {
        dialogs.error(error);
        return kFailed;
    }
    // Without --replace, the file's crews are added to those already entered.
    const CrewImport mode = args.has(QStringLiteral("--replace")) ? CrewImport::Replace : CrewImport::Add;
    // importCrews' result decides whether anything is saved.
    return saveAndExit(competition, dialogs, importCrews(competition, bytes, dialogs, mode));
}

int list(Competition& competition, const Arguments& args)
{
    // list takes no argument after the action word.
    if (args.positional.size() != 2)
        return kUsage;
    printLine(QStringLiteral("Name;Team;Type;Registration;TAS;LTC;Start1;Start2;Start3;Start4"));
    // One semicolon-separated line per crew: LTC prints as 1 or 0, and the four start numbers come
    // from PorStN[0] to PorStN[3].
    for (const CrewRecord& crew : competition.jm.rows())
        printLine(QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8;%9;%10")
                      .arg(crew.Jmeno, crew.AK, crew.Typ, crew.Imatr)
                      .arg(crew.PVR)
                      .arg(crew.Dvoji ? 1 : 0)
                      .arg(crew.PorStN[0])
                      .arg(crew.PorStN[1])
                      .arg(crew.PorStN[2])
                      .arg(crew.PorStN[3]));
    return kDone;
}

int set(Competition& competition, const Arguments& args, CliDialogs& dialogs)
{
    if (args.positional.size() != 4)
        return kUsage;
    CrewChange change;
    if (args.has(QStringLiteral("--tas"))) {
        // When no number comes back, the command stops with kFailed and changes nothing.
        change.tas = wholeNumber(args.value(QStringLiteral("--tas")), QStringLiteral("The TAS"), dialogs);
        if (!change.tas)
            return kFailed;
    }
    if (args.has(QStringLiteral("--ltc"))) {
        const QString ltc = args.value(QStringLiteral("--ltc"));
        // Only the exact texts "0" and "1" are accepted; any other spelling is a usage error.
        if (ltc != QLatin1String("0") && ltc != QLatin1String("1")) {
            dialogs.error(QStringLiteral("--ltc takes 0 or 1."));
            return kUsage;
        }
        change.lowTime = ltc == QLatin1String("1");
    }
    // Each text option given is copied as it stands, and fields for absent options stay unset in
    // the change.
    for (const auto& [option, field] :
         {std::pair{QStringLiteral("--name"), &change.name},
          std::pair{QStringLiteral("--registration"), &change.registration},
          std::pair{QStringLiteral("--team"), &change.team}, std::pair{QStringLiteral("--type"), &change.type}})
        if (args.has(option))
            *field = args.value(option);
    const bool routeValues = args.has(QStringLiteral("--start")) || args.has(QStringLiteral("--time"))
                             || args.has(QStringLiteral("--group"));
    // --start, --time and --group need --route, and --route needs at least one of them. "--route
    // RED" alone gives false against true and is refused.
    if (routeValues != args.has(QStringLiteral("--route"))) {
        dialogs.error(QStringLiteral("--start, --time and --group go with --route."));
        return kUsage;
    }
    if (routeValues) {
        const auto route = routeArgument(args.value(QStringLiteral("--route")), dialogs);
        if (!route)
            return kUsage;
        change.route = *route;
        // Each route value given is parsed in turn, and the first refused one ends the command
        // before setCrew runs.
        if (args.has(QStringLiteral("--start"))
            && !(change.startNumber =
                     wholeNumber(args.value(QStringLiteral("--start")), QStringLiteral("--start"), dialogs)))
            return kFailed;
        if (args.has(QStringLiteral("--time"))
            && !(change.takeOff = timeOfDay(args.value(QStringLiteral("--time")), QStringLiteral("--time"), dialogs)))
            return kFailed;
        if (args.has(QStringLiteral("--group"))
            && !(change.group = wholeNumber(args.value(QStringLiteral("--group")), QStringLiteral("--group"), dialogs)))
            return kFailed;
    }
    // Positional 2 and 3 are the name and registration that pick the crew to change.
    const bool done = setCrew(competition, args.positional.at(2), args.positional.at(3), change, dialogs);
    return saveAndExit(competition, dialogs, done);
}

int remove(Competition& competition, const Arguments& args, CliDialogs& dialogs)
{
    if (args.positional.size() != 4)
        return kUsage;
    const bool done = deleteCrew(competition, args.positional.at(2), args.positional.at(3), dialogs);
    return saveAndExit(competition, dialogs, done);
}

int runCrews(const Arguments& args)
{
    const QString action = args.positional.at(1);
    // --force makes the dialogs answer yes, for example to dropping stored results.
    CliDialogs dialogs(args.has(QStringLiteral("--force")));
    Competition competition;
    // An unknown action is a usage error, found before the competition is opened.
    if (!QStringList{"import", "list", "set", "delete"}.contains(action))
        return kUsage;
    // Only list opens as a reader; the other actions may save and open as the writer.
    const bool reads = action == QLatin1String("list");
    if (!openCompetitionDir(competition, args.positional.at(0), dialogs,
                            reads ? StoreAccessMode::Reader : StoreAccessMode::Writer))
        return kFailed;
    if (action == QLatin1String("import"))
        return importFile(competition, args, dialogs);
    if (action == QLatin1String("list"))
        return list(competition, args);
    if (action == QLatin1String("set"))
        return set(competition, args, dialogs);
    // After the checks above, the only action left is delete.
    return remove(competition, args, dialogs);
}

} // namespace

// Two to four positional arguments are allowed; each action then checks its own exact count.
RD_CLI_COMMAND(
    QStringLiteral("crews"),
    QStringLiteral(
        "crews DIR import FILE.csv [--replace] [--force] | crews DIR list | crews DIR set NAME REGISTRATION [--tas N] "
        "[--ltc 0|1] [--name NEW --registration NEW --team T --type T] [--route R --start N "
        "(0: does not start the route) --time HH:MM:SS --group G] [--force] | crews DIR delete "
        "NAME REGISTRATION [--force]   (--replace: the file's crews replace those entered; --force: yes to dropping "
        "stored results)"),
    CommandOptions{{QStringLiteral("--tas"), QStringLiteral("--ltc"), QStringLiteral("--route"),
                    QStringLiteral("--start"), QStringLiteral("--time"), QStringLiteral("--group"),
                    QStringLiteral("--name"), QStringLiteral("--registration"), QStringLiteral("--team"),
                    QStringLiteral("--type")},
                   {QStringLiteral("--force"), QStringLiteral("--replace")},
                   {}},
    2, 4, runCrews);

} // namespace rd::cli
