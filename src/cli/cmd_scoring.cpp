// The judges' entries and the scoring of a route: penalties, landing, score.
#include "cli/cli_command.h"

#include "data/bulk_edit.h"
#include "data/competition_store.h"
#include "scoring/entry_history.h"
#include "scoring/landing_entry.h"
#include "scoring/penalty_entry.h"
#include "scoring/scored_crews.h"
#include "workflows/route_scoring_workflows.h"

namespace rd::cli {

namespace {

// The route's crew with the starting number of `text`; nullopt after a message.
std::optional<int> crewArgument(const Competition& competition, int route, const QString& text, UserDialogs& dialogs)
{
    // The text must parse as an integer before the route is searched; "7x", or a number no crew
    // flying this route has, gets the same error naming the text as given.
    bool ok = false;
    const int number = text.toInt(&ok);
    const std::optional<int> row = ok ? flyingCrewRow(competition, route, number) : std::nullopt;
    if (!row)
        dialogs.error(
            QStringLiteral("No crew with start number %1 takes part in the %2 route.").arg(text, routeWord(route)));
    return row;
}

// "12,0,5": exactly `count` comma-separated words; nullopt after a message.
std::optional<QStringList> listArgument(const QString& option, const QString& text, int count, const QString& form,
                                        UserDialogs& dialogs)
{
    // Qt keeps empty parts, so "12,,5" still counts as three values with an empty middle one, for
    // the table to accept or refuse; an empty text is one value.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count) {
        dialogs.error(QStringLiteral("%1 takes %2 values: %3.").arg(option).arg(count).arg(form));
        return std::nullopt;
    }
    return parts;
}

// The opened competition with its route and crew, shared by the entry commands.
struct CrewOnRoute {
    // The route stays 0 and the row stays -1 until open succeeds; the entry commands use them only
    // after that.
    Competition competition;
    CliDialogs dialogs;
    int route = 0;
    int row = -1;

    // "DIR ROUTE CREW"; false after a message.
    bool open(const QStringList& args)
    {
        // The directory, route and crew are checked in that order, and the first failure stops the
        // rest, so later arguments are not looked at.
        if (!openCompetitionDir(competition, args.at(0), dialogs))
            return false;
        const auto r = routeArgument(args.at(1), dialogs);
        if (!r)
            return false;
        route = *r;
        const auto crew = crewArgument(competition, route, args.at(2), dialogs);
        if (!crew)
            return false;
        row = *crew;
        // The start number and name are echoed so a script's log shows which crew the entries went
        // to.
        const RouteCrewRecord& record = competition.routeCrews(route)[row];
        printLine(QStringLiteral("%1 %2").arg(record.PorSt).arg(record.Jmeno));
        return true;
    }
};

// Turns penalty options into table edits for one crew on one route, reporting each refusal through
// the crew's dialogs. It keeps a reference to the CrewOnRoute, which must outlive it.
class PenaltyEntries {
public:
    // The crew's detail rows are read once, here; point positions 1 to size map to this list in
    // its order.
    explicit PenaltyEntries(CrewOnRoute& crew)
        : m_crew(crew),
          m_points(crew.competition.detailRowsOf(crew.route, crew.competition.routeCrews(crew.route)[crew.row].PorSt))
    {
    }

    // Sets one crew field per value in the order of `fields`, stopping at the first refusal, which
    // stored has already reported.
    bool crewFields(const QString& option, const QString& text, const std::vector<const CrewPenaltyField*>& fields,
                    const QString& form)
    {
        const auto values = listArgument(option, text, int(fields.size()), form, m_crew.dialogs);
        if (!values)
            return false;
        auto& crews = m_crew.competition.routeCrews(m_crew.route);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!stored(crews.setValue(m_crew.row, crews.schema().def(fields[i]), values->at(int(i)).trimmed())))
                return false;
        return true;
    }

    // "POINT TIME" or the last point with a TIME.
    bool time(const QString& pointText, const QString& timeText)
    {
        const auto point = pointArgument(pointText);
        if (!point)
            return false;
        const std::optional<double> time = parseClockTime(timeText);
        if (!time) {
            m_crew.dialogs.error(QStringLiteral("'%1' is not a time: give HH:MM:SS or 0.").arg(timeText));
            return false;
        }
        // An accepted time goes into CasA of the chosen point's detail row.
        return stored(details().set(*point, cdsED::CasA, *time));
    }
    // The hand-over is the time at the last point: with 4 points this is time("4", ...); with
    // none, "0" fails in pointArgument with the no-points message.
    bool handOver(const QString& timeText) { return time(QString::number(m_points.size()), timeText); }

    // "POINT KR,MIN,MAX"
    bool correction(const QString& value)
    {
        // "3 1,0,2" gives point 3 with KR 1, MIN 0 and MAX 2; a missing second word reads as an
        // empty string, so the count check reports it.
        const QStringList words = value.split(QLatin1Char(' '));
        const auto point = pointArgument(words.at(0));
        if (!point)
            return false;
        const auto counts =
            listArgument(QStringLiteral("--correct"), words.value(1), 3, QStringLiteral("KR,MIN,MAX"), m_crew.dialogs);
        if (!counts)
            return false;
        auto& table = details();
        // The order of these fields matches KR,MIN,MAX in the option's value.
        const FieldDef* fields[] = {&table.schema().def(&cdsED::Kr), &table.schema().def(&cdsED::VyskaMin),
                                    &table.schema().def(&cdsED::VyskaMax)};
        for (int i = 0; i < 3; ++i)
            if (!stored(table.setValue(*point, *fields[i], counts->at(i).trimmed())))
                return false;
        return true;
    }

private:
    // The table is fetched from the competition on each call rather than held.
    Table<RouteDetailRecord>& details() { return m_crew.competition.routeDetails(m_crew.route); }

    // The detail row of a 1-based point position; nullopt after a message.
    std::optional<int> pointArgument(const QString& text)
    {
        bool ok = false;
        const int position = text.toInt(&ok);
        // Positions are 1-based: with 5 points, "5" gives m_points[4], while "0", "6" or "x" are
        // refused.
        if (!ok || position < 1 || position > int(m_points.size())) {
            m_crew.dialogs.error(m_points.empty()
                                     ? QStringLiteral("The crew has no points on this route.")
                                     : QStringLiteral("There is no point %1: the crew's points are 1 to %2.")
                                           .arg(text)
                                           .arg(m_points.size()));
            return std::nullopt;
        }
        return m_points[std::size_t(position - 1)];
    }

    // An empty refusal means the table took the value; anything else is shown as the error.
    bool stored(const QString& refusal)
    {
        if (!refusal.isEmpty())
            m_crew.dialogs.error(refusal);
        return refusal.isEmpty();
    }

    CrewOnRoute& m_crew;
    // Detail row numbers of the crew's points, in the order detailRowsOf gives them.
    std::vector<int> m_points;
};

int runPenalties(const Arguments& args)
{
    CrewOnRoute crew;
    if (!crew.open(args.positional))
        return kFailed;
    EntryRecorder recorder(crew.competition, crew.route, crew.dialogs);
    // All or nothing: a refused value leaves every table as it was.
    BulkEdit bulk(crew.competition, crew.dialogs);
    PenaltyEntries entries(crew);
    bool ok = true;
    // Entries run in a fixed order (observation, other, time, hand-over, corrections), and each
    // runs only while every earlier one was accepted.
    if (ok && args.has(QStringLiteral("--observation")))
        ok = entries.crewFields(QStringLiteral("--observation"), args.value(QStringLiteral("--observation")),
                                observationFields(), QStringLiteral("TP,ROUTE,CANVAS"));
    if (ok && args.has(QStringLiteral("--other")))
        ok = entries.crewFields(QStringLiteral("--other"), args.value(QStringLiteral("--other")), otherPenaltyFields(),
                                QStringLiteral("ENVELOPE,INSTRUCTIONS,MONITOR,SAFETY"));
    if (ok && args.has(QStringLiteral("--time"))) {
        // The option's value is split at spaces into the point and the time; a missing time reads
        // as an empty string and is refused by time().
        const QStringList words = args.value(QStringLiteral("--time")).split(QLatin1Char(' '));
        ok = entries.time(words.at(0), words.value(1));
    }
    if (ok && args.has(QStringLiteral("--handover")))
        ok = entries.handOver(args.value(QStringLiteral("--handover")));
    // Each --correct is applied in the order given; once one fails, the rest are skipped.
    for (const QString& correction : args.repeated)
        if (ok)
            ok = entries.correction(correction);
    // Returning here skips commit.
    if (!ok)
        return kFailed;
    // Commit is reached only when every entry was accepted.
    bulk.commit();
    return saveAndExit(crew.competition, crew.dialogs);
}

int runLanding(const Arguments& args)
{
    CrewOnRoute crew;
    if (!crew.open(args.positional))
        return kFailed;
    // Without --landing, the first landing is meant.
    int landing = 1;
    if (args.has(QStringLiteral("--landing"))) {
        const QString text = args.value(QStringLiteral("--landing"));
        // Only the exact texts "1" and "2" are accepted, so "01" or " 2" are refused.
        landing = text == QLatin1String("1") ? 1 : text == QLatin1String("2") ? 2 : 0;
        if (landing == 0) {
            crew.dialogs.error(QStringLiteral("--landing takes 1 or 2."));
            return kFailed;
        }
    }
    // The landing is checked before any fault word is read.
    if (!landingExists(crew.competition.settings, landing)) {
        crew.dialogs.error(QStringLiteral("The competition has one landing per route: there is no landing No.2."));
        return kFailed;
    }
    // Indexed by fault number 1 to kLandingItems, with index 0 unused; faults "2 5" set found[2]
    // and found[5], and a repeated number only sets it again.
    bool found[kLandingItems + 1] = {};
    // Fault numbers are the positionals after DIR, ROUTE, CREW and LETTER.
    for (const QString& text : args.positional.mid(4)) {
        bool ok = false;
        const int item = text.toInt(&ok);
        if (!ok || item < 1 || item > kLandingItems) {
            crew.dialogs.error(QStringLiteral("'%1' is not a landing fault: give 1 to 6.").arg(text));
            return kFailed;
        }
        found[item] = true;
    }
    EntryRecorder recorder(crew.competition, crew.route, crew.dialogs);
    BulkEdit bulk(crew.competition, crew.dialogs);
    // The area letter is entered first; then every fault is entered as present or absent, so a
    // fault not listed is entered as absent. The first refusal stops the loop.
    QString refusal = enterAreaLetter(crew.competition, crew.route, crew.row, landing, args.positional.at(3));
    for (int item = 1; item <= kLandingItems && refusal.isEmpty(); ++item)
        refusal = enterLandingFault(crew.competition, crew.route, crew.row, landing, item, found[item]);
    if (!refusal.isEmpty()) {
        crew.dialogs.error(refusal);
        return kFailed;
    }
    bulk.commit();
    const RouteCrewRecord& r = crew.competition.routeCrews(crew.route)[crew.row];
    // Shows the stored area letter and TrbLndMetry of the chosen landing, whose arrays are indexed
    // from 0.
    printLine(QStringLiteral("area %1 %2").arg(r.AreaLetter[landing - 1]).arg(r.TrbLndMetry[landing - 1]));
    return saveAndExit(crew.competition, crew.dialogs);
}

int runScore(const Arguments& args)
{
    CliDialogs dialogs;
    Competition competition;
    const auto route = openForRoute(competition, args, dialogs);
    if (!route)
        return kFailed;
    CliCourseContext command(competition, dialogs);
    NoProgress progress;
    // --debriefing asks for the sums of the debriefing forms instead of those of the results.
    const SumsFor caller = args.has(QStringLiteral("--debriefing")) ? SumsFor::DebriefingForms : SumsFor::Results;
    // A failed scoring still goes through saveAndExit, with false as its outcome.
    if (!scoreRoute(command.context, *route, caller, progress))
        return saveAndExit(competition, dialogs, false);
    printLine(QStringLiteral("PorSt STrbTP STrbKrouzeni STrbVysky STrbObj STrbOst STrbLndCelk TrbCelk Jmeno"));
    // One line per crew flying the route, in the column order of the header above.
    for (int row : flyingCrewRows(competition, *route)) {
        const RouteCrewRecord& r = competition.routeCrews(*route)[row];
        printLine(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                      .arg(r.PorSt)
                      .arg(r.STrbTP)
                      .arg(r.STrbKrouzeni)
                      .arg(r.STrbVysky)
                      .arg(r.STrbObj)
                      .arg(r.STrbOst)
                      .arg(r.STrbLndCelk)
                      .arg(r.TrbCelk)
                      .arg(r.Jmeno));
    }
    return saveAndExit(competition, dialogs);
}

} // namespace

// Three positionals, exactly; --time and --correct each take two words, and --correct may be
// repeated.
RD_CLI_COMMAND(QStringLiteral("penalties"),
               QStringLiteral("penalties DIR ROUTE CREW [--observation TP,ROUTE,CANVAS] "
                              "[--other ENVELOPE,INSTRUCTIONS,MONITOR,SAFETY] [--handover HH:MM:SS|0] "
                              "[--time POINT HH:MM:SS|0] [--correct POINT KR,MIN,MAX]..."),
               CommandOptions{{QStringLiteral("--observation"), QStringLiteral("--other"), QStringLiteral("--handover"),
                               QStringLiteral("--time")},
                              {},
                              QStringLiteral("--correct"),
                              {{QStringLiteral("--time"), 2}, {QStringLiteral("--correct"), 2}}},
               3, 3, runPenalties);
// Four positionals plus up to kLandingItems fault numbers.
RD_CLI_COMMAND(QStringLiteral("landing"), QStringLiteral("landing DIR ROUTE CREW LETTER [FAULT...] [--landing 2]"),
               CommandOptions{{QStringLiteral("--landing")}, {}, {}}, 4, 4 + kLandingItems, runLanding);
// Two positionals; --debriefing takes no value.
RD_CLI_COMMAND(QStringLiteral("score"), QStringLiteral("score DIR ROUTE [--debriefing]"),
               CommandOptions{{}, {QStringLiteral("--debriefing")}, {}}, 2, 2, runScore);

} // namespace rd::cli
