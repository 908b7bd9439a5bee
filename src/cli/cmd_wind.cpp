// Wind per route and group.
#include "cli/cli_command.h"
#include "cli/crews_cli_support.h"

#include "crews/wind_table.h"

namespace rd::cli {

namespace {

int runWind(const Arguments& args)
{
    const QStringList& a = args.positional;
    const bool deleting = args.has(QStringLiteral("--delete"));
    // Deleting takes DIR ROUTE GROUP; setting also needs DIRECTION and SPEED, so five positionals.
    if (deleting ? a.size() != 3 : a.size() != 5)
        return kUsage;
    CliDialogs dialogs;
    Competition competition;
    if (!openCompetitionDir(competition, a.at(0), dialogs))
        return kFailed;
    const auto route = routeArgument(a.at(1), dialogs);
    // The group is parsed only after a valid route; either failure has already been reported, so a
    // missing group is enough to stop.
    const auto group = route ? wholeNumber(a.at(2), QStringLiteral("The group"), dialogs) : std::nullopt;
    if (!group)
        return kFailed;
    if (deleting)
        return saveAndExit(competition, dialogs, deleteGroupWind(competition, *route, *group, dialogs));

    WindChange change;
    const auto direction = wholeNumber(a.at(3), QStringLiteral("The wind direction"), dialogs);
    // Speed is parsed only after a valid direction, so only the first bad number is reported.
    const auto speed = direction ? wholeNumber(a.at(4), QStringLiteral("The wind speed"), dialogs) : std::nullopt;
    if (!speed)
        return kFailed;
    change.direction = *direction;
    change.speed = *speed;
    // An absent option counts as accepted and leaves its field unchanged; a given one is parsed
    // with the option's name as the subject of any error.
    const auto option = [&](const char* name, auto parse, auto& into) {
        const QString key = QString::fromLatin1(name);
        if (!args.has(key))
            return true;
        into = parse(args.value(key), key, dialogs);
        return into.has_value();
    };
    // The options are read left to right, and the first refusal stops the rest.
    if (!option("--time-to-sp", minutes, change.timeToSp) || !option("--first-takeoff", timeOfDay, change.firstTakeOff)
        || !option("--tg", minutes, change.touchAndGo) || !option("--leader", wholeNumber, change.leader))
        return kFailed;
    return saveAndExit(competition, dialogs, setGroupWind(competition, *route, *group, change, dialogs));
}

} // namespace

// Three to five positionals; --delete takes no value.
RD_CLI_COMMAND(QStringLiteral("wind"),
               QStringLiteral("wind DIR ROUTE GROUP DIRECTION SPEED [--time-to-sp MIN] [--first-takeoff HH:MM] "
                              "[--tg MIN] [--leader N] | wind DIR ROUTE GROUP --delete"),
               CommandOptions{{QStringLiteral("--time-to-sp"), QStringLiteral("--first-takeoff"),
                               QStringLiteral("--tg"), QStringLiteral("--leader")},
                              {QStringLiteral("--delete")},
                              {}},
               3, 5, runWind);

} // namespace rd::cli
