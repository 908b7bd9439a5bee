/*
 * Drives a competition through a simulated day of office work and, after each step, checks it
 * against a reference rebuilt from nothing. Inputs records the crews, course and wind as the steps
 * change them, and build turns Inputs into a competition through the office workflows, writing
 * logger files and typing the judges' entries. Day::start builds the subject, applyToSubject
 * performs one Step on it while keeping Inputs in line, and check compares the subject's route
 * results with a fresh build from the same Inputs. The check also reopens the saved folder and
 * tests late hand-overs. runSequence draws seeded random steps and runSteps replays a fixed list,
 * each stopping at the first failure with its reason.
 */
#include "e2e/competition_days.h"

#include "common/day_time.h"
#include "crews/competitors.h"
#include "crews/starting_list.h"
#include "crews/wind_table.h"
#include "data/bulk_edit.h"
#include "data/competition_store.h"
#include "data/findings.h"
#include "data/routes.h"
#include "data/store_transaction.h"
#include "evaluation/logger_files.h"
#include "scoring/landing_entry.h"
#include "scoring/penalty_entry.h"
#include "scoring/scored_crews.h"
#include "workflows/crew_workflows.h"
#include "workflows/evaluation_workflows.h"
#include "workflows/results_workflows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace rd;

namespace days {

namespace {

// The only route the day works on; every workflow call and results read uses it.
constexpr int kRoute = 1;
// Ten o'clock as seconds since midnight: 36000.
constexpr int kFirstTakeOff = 10 * 3600;
constexpr int kInterval = 5 * 60; // the route's default
constexpr int kTimeToSp = 2 * 60; // the wind record's time from T/O to SP
// Time allowed from the FP passage to the hand-over. handOverTime and the deadline in
// handInProblems both build on it.
constexpr int kHandInAllowance = 20 * 60;
constexpr int kFinish = 5; // the FP's position in the course
const e2e::Course kFlown;  // what every logger flew

// Zero-padded to two digits: 7 gives "07", as in the logger file names.
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Scales whole seconds by kOneSecond before formatting, the unit the time fields are set in
// elsewhere in this file.
QString clock(int seconds)
{
    return formatHms(seconds * kOneSecond);
}

// The logger's first fix: its SP passage is the plan plus `late`.
int loggerStart(const CrewInput& crew)
{
    // Works back from the planned SP time, take-off plus kTimeToSp plus late, by the flown time to
    // point 2. For example, take-off 36000, late 9 and 300 s to point 2 give a first fix at 35829.
    return crew.takeOff + kTimeToSp + crew.late - int(std::lround(kFlown.secondsTo(2, crew.loop)));
}

QString loggerName(int number, int id)
{
    // Number 7 and id 3 give "07 c3.gac". idOfFile reads the id back out of such a name.
    return QStringLiteral("%1 c%2.gac").arg(twoDigits(number)).arg(id);
}

// The crew id in a route-folder file name: "07 c3.gac", "07 c3_times.kml".
int idOfFile(const QString& fileName)
{
    // Digits, a space, c, the id digits, then a dot or an underscore. Any other name yields 0.
    static const QRegularExpression tag(QStringLiteral("^\\d+ c(\\d+)[._]"));
    const auto match = tag.match(fileName);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Writes the crew's logger into the route folder. For a short log it rereads the file and keeps
// lines only up to the first B fix later than the cut-off, dropping that fix and every line after
// it.
void writeLogger(const QString& routeDir, const CrewInput& crew, int number)
{
    const QString path = QDir(routeDir).filePath(loggerName(number, crew.id));
    const int start = loggerStart(crew);
    e2e::writeLoggerFile(path, kFlown, start, crew.loop);
    if (!crew.shortLog)
        return;
    // The logger stopped 20 s after TP1.
    const int last = start + int(kFlown.secondsTo(3, crew.loop)) + 20;
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QByteArray kept;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        if (line.startsWith('B')) {
            // The B record's time is HHMMSS right after the letter, so a line starting B101530
            // gives 36930 s.
            const int t = line.mid(1, 2).toInt() * 3600 + line.mid(3, 2).toInt() * 60 + line.mid(5, 2).toInt();
            if (t > last)
                break;
        }
        kept += line + '\n';
    }
    f.close();
    e2e::writeFile(path, kept);
}

// The typed hand-over time of a choice: at, just after, well before or
// well after the deadline of the crew's FP passage.
int handOverTime(const CrewInput& crew, int choice)
{
    // Choices 0 to 3 give the deadline, one second late, 45 s early and 2 min late. choice % 4
    // keeps any choice in range, so choice 5 is one second late.
    static const int offsets[] = {0, 1, -45, 120};
    // The FP passage is the logger start plus the flown time to point kFinish, rounded to whole
    // seconds.
    const int fp = int(std::lround(loggerStart(crew) + kFlown.secondsTo(kFinish, crew.loop)));
    return fp + kHandInAllowance + offsets[choice % 4];
}

// The error texts shown through the scripted dialogs, on one line. Empty means no error was shown.
QString errorsOf(const ScriptedDialogs& d)
{
    return d.texts(ScriptedDialogs::Kind::Error).join(QStringLiteral(" | "));
}

QString allOf(const ScriptedDialogs& d)
{
    QStringList lines;
    for (const auto& m : d.messages) {
        // Indexed by the Kind value, so the order of this table must match the enum's order.
        static const char* kinds[] = {"info", "warning", "error", "question", "input", "file"};
        lines << QStringLiteral("[%1] %2").arg(QLatin1String(kinds[int(m.kind)]), m.text);
    }
    return lines.join(u'\n');
}

// Bundles the competition and dialogs with the evaluator programs found beside binDir, so course
// workflows and logger evaluation share one CourseState.
struct Tools {
    Competition& c;
    ScriptedDialogs& d;
    QString binDir;
    CourseState state;
    NoProgress progress;
    CourseContext course() { return {c, d, EvaluatorProgram::besideProgram(binDir), state}; }
    // Reads the given logger files into route kRoute and returns whether the download succeeded.
    bool evaluate(const QStringList& files)
    {
        LoggerChoice choice;
        choice.loggerFiles = files;
        EvaluationContext context{c, d, progress, EvaluationPrograms::besideProgram(binDir, nullptr), state};
        return downloadLoggerFiles(context, kRoute, choice);
    }
};

QString routeDirOf(const Competition& c)
{
    return QDir(c.dir).filePath(routeWord(kRoute));
}

// The detail rows of the crew with this number; empty when it has none.
std::vector<int> pointsOf(const Competition& c, int number)
{
    return c.detailRowsOf(kRoute, number);
}

// One kind of entry of a crew as the penalty and landing commands store it.
QString enter(Competition& c, UserDialogs& d, int number, int which, const Entries& e)
{
    // Only a crew flying the route under this number can take entries.
    const std::optional<int> row = flyingCrewRow(c, kRoute, number);
    if (!row)
        return QStringLiteral("no crew %1 takes part in RED").arg(number);
    // Each entry is its own BulkEdit. A refusal returns before the commit, so the BulkEdit is
    // abandoned and what was already set is undone.
    BulkEdit bulk(c, d);
    const std::vector<int> points = pointsOf(c, number);
    QString refusal;
    auto& crews = c.routeCrews(kRoute);
    auto& details = c.routeDetails(kRoute);
    switch (which) {
    case 0:
        // Kind 0: the three observation penalties in field order, stopping at the first refusal.
        for (std::size_t i = 0; i < 3 && refusal.isEmpty(); ++i)
            refusal = crews.set(*row, *observationFields()[i], (*e.observation)[i]);
        break;
    case 1:
        if (points.empty())
            return QStringLiteral("crew %1 has no points").arg(number);
        // Kind 1: the hand-over goes to CasA of the crew's last detail row, as parsed back from
        // its clock text.
        refusal = details.set(points.back(), cdsED::CasA, *parseClockTime(clock(*e.handOver)));
        break;
    case 2: refusal = enterAreaLetter(c, kRoute, *row, 1, *e.letter); break;
    case 3:
        // Kind 3: correcting point 3 needs at least four detail rows.
        if (int(points.size()) <= e.circling->first)
            return QStringLiteral("crew %1 has no point %2").arg(number).arg(e.circling->first);
        refusal = details.set(points[std::size_t(e.circling->first)], cdsED::Kr, e.circling->second);
        break;
    }
    if (!refusal.isEmpty())
        return refusal;
    bulk.commit();
    return {};
}

// A correction that equals the evaluator's value at the time is no override
// of the judges: a new reading replaces it, so it is no input of the day.
void forgetConfirmedCircling(const Competition& c, CrewInput& crew)
{
    if (!crew.entries.circling)
        return;
    const std::vector<int> points = pointsOf(c, crew.number);
    const int at = crew.entries.circling->first;
    // The entry is kept only while the stored count is overridden. Otherwise it is dropped from
    // the inputs, so the reference build does not type it.
    if (int(points.size()) > at && !isOverridden(c.routeDetails(kRoute)[points[std::size_t(at)]], Finding::Circling))
        crew.entries.circling.reset();
}

// Enters the four kinds in a fixed order (observation, hand-over, letter, circling), stopping at
// the first refusal.
QString enterAll(Competition& c, UserDialogs& d, const CrewInput& crew)
{
    const Entries& e = crew.entries;
    const bool has[] = {bool(e.observation), bool(e.handOver), bool(e.letter), bool(e.circling)};
    for (int which = 0; which < 4; ++which)
        if (has[which]) {
            const QString refusal = enter(c, d, crew.number, which, e);
            if (!refusal.isEmpty())
                return refusal;
        }
    return {};
}

// The crew list as CSV: each crew's name, team and registration, with the same type, an airspeed
// of 90 and 0 in the last column.
QByteArray crewsCsv(const Inputs& in)
{
    QByteArray csv = "name;team;type;registration;tas;ltc\n";
    for (const CrewInput& crew : in.crews)
        csv += QStringLiteral("%1;%2;C-152;%3;90;0\n").arg(crew.name, crew.team, crew.registration).toUtf8();
    return csv;
}

// Builds a competition out of the inputs, as an office would from nothing:
// course, crews, the starting list (times computed from the numbers when
// `computeTimes`, else typed), wind, timetable, every logger read, the
// judges' entries. Empty, or what went wrong.
QString build(Competition& c, const QString& parent, const QString& name, Inputs& in, const QString& binDir,
              bool computeTimes, ScriptedDialogs& d)
{
    // The queued input answers the text prompt that createCompetition raises.
    d.inputs.push_back(name);
    if (!createCompetition(c, parent, d))
        return QStringLiteral("not created: ") + errorsOf(d);
    Tools tools{c, d, binDir, {}, {}};
    // The current route is set before the import; course rows take their route from GCisEt.
    c.settings.GCisEt = kRoute;
    const QString courseFile = QDir(parent).filePath(name + QStringLiteral("-course.txt"));
    e2e::writeFile(courseFile, in.course.text(kRoute).toUtf8());
    CourseContext context = tools.course();
    if (!importCourseFile(context, courseFile))
        return QStringLiteral("course not imported: ") + errorsOf(d);
    if (!importCrews(c, crewsCsv(in), d))
        return QStringLiteral("crews not imported: ") + errorsOf(d);

    openStartingList(c, kRoute, d);
    {
        // Start numbers, group 1 and, when the times are typed, the take-off times are set in one
        // BulkEdit while the starting list is open. A return inside the loop abandons the edit, so
        // no part of the list stays set.
        BulkEdit bulk(c, d);
        for (const CrewInput& crew : in.crews) {
            const int row = findCrew(c, crew.name, crew.registration);
            QString refusal = c.jm.set(row, cdsJm::PorStN(kRoute), crew.number);
            if (refusal.isEmpty())
                refusal = c.jm.set(row, cdsJm::SkupN(kRoute), 1);
            if (refusal.isEmpty() && !computeTimes)
                refusal = c.jm.set(row, cdsJm::CasStN(kRoute), crew.takeOff * kOneSecond);
            if (!refusal.isEmpty())
                return QStringLiteral("starting list refused for %1: %2").arg(crew.name, refusal);
        }
        if (!bulk.commit())
            return QStringLiteral("starting list not saved: ") + errorsOf(d);
    }
    // The wind after the groups, so that it reaches their crews.
    WindChange wind;
    wind.direction = in.windDirection;
    wind.speed = in.windSpeed;
    wind.timeToSp = kTimeToSp * kOneSecond;
    wind.firstTakeOff = kFirstTakeOff * kOneSecond;
    wind.leader = 1;
    if (!setGroupWind(c, kRoute, 1, wind, d))
        return QStringLiteral("wind refused: ") + errorsOf(d);
    if (computeTimes) {
        if (!computeManualStartingList(context, kRoute))
            return QStringLiteral("manual starting list refused: ") + errorsOf(d);
        // Computed take-offs are read back into the inputs in whole seconds. The loggers written
        // below, and later reference builds that type the times, then use the same values.
        for (CrewInput& crew : in.crews)
            crew.takeOff = int(roundedSeconds(c.jm[findCrew(c, crew.name, crew.registration)].CasStN[kRoute - 1]));
    }
    closeStartingList(c, kRoute, d);
    if (!computeTimetable(context, kRoute, tools.progress).computed)
        return QStringLiteral("timetable refused: ") + errorsOf(d);

    const QString routeDir = routeDirOf(c);
    // Only crews with a number fly and get a logger; a withdrawn crew has number 0.
    for (const CrewInput& crew : in.crews)
        if (crew.number > 0)
            writeLogger(routeDir, crew, crew.number);
    if (!tools.evaluate(loggerFilesIn(routeDir)))
        return QStringLiteral("evaluation failed: ") + errorsOf(d);
    for (CrewInput& crew : in.crews)
        if (crew.number > 0) {
            // The entries come after the evaluation. forgetConfirmedCircling may change the
            // inputs, which is why build takes them by reference.
            const QString refusal = enterAll(c, d, crew);
            if (!refusal.isEmpty())
                return QStringLiteral("entry of %1 refused: %2").arg(crew.name, refusal);
            forgetConfirmedCircling(c, crew);
        }
    // Any error shown along the way fails the build, even when every call reported success.
    if (!errorsOf(d).isEmpty())
        return QStringLiteral("messages while building: ") + errorsOf(d);
    return {};
}

// The route results as printed, crew by crew; nullopt with the reason.
std::optional<Results> resultsOf(Competition& c, const QString& binDir, QString* why)
{
    ScriptedDialogs d;
    Tools tools{c, d, binDir, {}, {}};
    CourseContext context = tools.course();
    if (!routeResults(context, kRoute, false, ResultCategory::Together, tools.progress)) {
        *why = QStringLiteral("the route results were refused: ") + allOf(d);
        return std::nullopt;
    }
    Results results;
    for (int row : flyingCrewRows(c, kRoute)) {
        const RouteCrewRecord& r = c.routeCrews(kRoute)[row];
        if (results.count(r.Jmeno)) {
            *why = QStringLiteral("two rows of RED hold the crew %1").arg(r.Jmeno);
            return std::nullopt;
        }
        results[r.Jmeno] = {r.PorSt,     r.TrbCelk, r.STrbTP,  r.STrbKrouzeni,
                            r.STrbVysky, r.STrbObj, r.STrbOst, r.STrbLndCelk};
    }
    return results;
}

QString describe(const CrewResult& r)
{
    return QStringLiteral("no %1 total %2 (timing %3 circling %4 altitude %5 observation %6 other %7 landing %8)")
        .arg(r.number)
        .arg(r.total)
        .arg(r.timing)
        .arg(r.circling)
        .arg(r.altitude)
        .arg(r.observation)
        .arg(r.other)
        .arg(r.landing);
}

// Marks each name 1 when it is in got, 2 when it is in expected and 3 when it is in both. It then
// reports names found on one side only, and names whose results differ.
QString differences(const Results& got, const Results& expected)
{
    QStringList lines;
    std::map<QString, int> names;
    for (const auto& [name, r] : got)
        names[name] |= 1;
    for (const auto& [name, r] : expected)
        names[name] |= 2;
    for (const auto& [name, where] : names) {
        if (where == 1)
            lines << QStringLiteral("  %1: in the results (%2) but not in the rebuilt competition")
                         .arg(name, describe(got.at(name)));
        else if (where == 2)
            lines << QStringLiteral("  %1: missing; rebuilt: %2").arg(name, describe(expected.at(name)));
        else if (!(got.at(name) == expected.at(name)))
            lines << QStringLiteral("  %1: %2\n  %3  rebuilt: %4")
                         .arg(name, describe(got.at(name)), QString(name.size(), u' '), describe(expected.at(name)));
    }
    return lines.join(u'\n');
}

// The top-level files of a directory with their contents.
std::map<QString, QByteArray> filesOf(const QString& dir)
{
    // Only top-level files are read, and a file that cannot be opened is left out.
    std::map<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files)) {
        QFile f(info.filePath());
        if (f.open(QIODevice::ReadOnly))
            files[info.fileName()] = f.readAll();
    }
    return files;
}

} // namespace

// The first crew with this id, or nullptr when there is none. A pointer into crews stops being
// valid once the vector grows or shrinks.
CrewInput* Inputs::crew(int id)
{
    for (CrewInput& c : crews)
        if (c.id == id)
            return &c;
    return nullptr;
}

// Shares the non-const lookup and gives the result back as const.
const CrewInput* Inputs::crew(int id) const
{
    return const_cast<Inputs*>(this)->crew(id);
}

// The ids of crews with a start number, from which steps that act on a flying crew draw.
std::vector<int> Inputs::startingIds() const
{
    std::vector<int> ids;
    for (const CrewInput& c : crews)
        if (c.number > 0)
            ids.push_back(c.id);
    return ids;
}

// Whether any crew, flying or not, already holds this number.
bool Inputs::numberTaken(int number) const
{
    return std::any_of(crews.begin(), crews.end(), [&](const CrewInput& c) { return c.number == number; });
}

// One line per step for failure reports. entries[b] names the entry kind that b chooses, 0 to 3.
QString Step::describe() const
{
    static const char* entries[] = {"observation", "hand-over time", "landing letter", "circling correction"};
    switch (kind) {
    case Kind::Renumber: return QStringLiteral("renumber crew c%1 to %2").arg(a).arg(b);
    case Kind::Swap: return QStringLiteral("swap the numbers of c%1 and c%2").arg(a).arg(b);
    case Kind::Withdraw: return QStringLiteral("withdraw c%1 from RED (number 0)").arg(a);
    case Kind::Add: return QStringLiteral("add a crew with number %1 and its logger").arg(a);
    case Kind::Delete: return QStringLiteral("delete c%1").arg(a);
    case Kind::Rename: return QStringLiteral("correct the name of c%1").arg(a);
    case Kind::ReadAgain:
        return a ? QStringLiteral("read the logger of c%1 again").arg(a) : QStringLiteral("read every logger again");
    case Kind::Entry:
        return QStringLiteral("judges: %1 of c%2 (choice %3)").arg(QLatin1String(entries[b])).arg(a).arg(c);
    case Kind::Wind: return QStringLiteral("wind %1/%2").arg(a).arg(b);
    case Kind::MovePoint: return QStringLiteral("move course point %1 by 150 m towards %2 deg").arg(a).arg(b);
    case Kind::InterruptedSave:
        return QStringLiteral("save cut short after its journal, then open: ") + inner->describe();
    case Kind::Reopen: return QStringLiteral("close and open the competition");
    }
    return {};
}

// Draws a step that fits the current inputs, drawing again when it does not. A swap needs two
// different flying crews, withdraw and delete need at least four flying crews, and add needs fewer
// than nine crews. With allowInterrupted, case 12 wraps a step drawn without that option, so
// interrupted saves never nest.
Step randomStep(const Inputs& in, std::mt19937& random, bool allowInterrupted)
{
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    const std::vector<int> starting = in.startingIds();
    const auto anyStarting = [&] { return starting[std::size_t(pick(int(starting.size())))]; };
    // Numbers 1 to 12 that no crew holds. Adds stop at nine crews, so at least three numbers stay
    // free and the loop ends.
    const auto freeNumber = [&] {
        int n = 0;
        do
            n = 1 + pick(12);
        while (in.numberTaken(n));
        return n;
    };
    for (;;) {
        Step s;
        switch (pick(allowInterrupted ? 13 : 12)) {
        case 0:
        // Two of the draws renumber, as two give entries, so these steps come twice as often as
        // the others.
        case 1: s = {Kind::Renumber, anyStarting(), freeNumber()}; break;
        case 2:
            if (starting.size() < 2)
                continue;
            s = {Kind::Swap, anyStarting(), anyStarting()};
            if (s.a == s.b)
                continue;
            break;
        case 3:
            if (starting.size() < 4)
                continue;
            s = {Kind::Withdraw, anyStarting()};
            break;
        case 4:
            if (in.crews.size() >= 9)
                continue;
            s = {Kind::Add, freeNumber()};
            break;
        case 5:
            if (starting.size() < 4)
                continue;
            // Delete picks any crew, flying or withdrawn.
            s = {Kind::Delete, in.crews[std::size_t(pick(int(in.crews.size())))].id};
            break;
        case 6: s = {Kind::Rename, in.crews[std::size_t(pick(int(in.crews.size())))].id}; break;
        // a = 0 reads every logger again.
        case 7: s = {Kind::ReadAgain, pick(2) ? anyStarting() : 0}; break;
        case 8:
        // b picks the entry kind, 0 to 3. c, from 0 to 11, picks the values, as applyToSubject
        // maps them.
        case 9: s = {Kind::Entry, anyStarting(), pick(4), pick(12)}; break;
        // A direction in 30-degree steps from 0 to 330, and a speed of 0, 5, 10 or 15.
        case 10: s = {Kind::Wind, 30 * pick(12), pick(4) * 5}; break;
        // Course point 3 or 4, moved in one of eight directions 45 degrees apart.
        case 11: s = {Kind::MovePoint, 3 + pick(2), 45 * pick(8)}; break;
        case 12:
            s.kind = Kind::InterruptedSave;
            s.inner = std::make_shared<Step>(randomStep(in, random, false));
            if (s.inner->kind == Kind::Reopen)
                continue;
            break;
        }
        return s;
    }
}

Step randomStep(const Inputs& inputs, std::mt19937& random)
{
    // One draw in 15 closes and opens the competition; the rest go to the step generator.
    std::uniform_int_distribution<int> reopen(0, 14);
    if (reopen(random) == 0)
        return {Kind::Reopen};
    return randomStep(inputs, random, true);
}

// The competition under test, held through a pointer so that a reopen can replace it whole.
struct Day::Subject {
    std::unique_ptr<Competition> c = std::make_unique<Competition>();
    QString parked; // logger files of crews that no longer fly RED
};

Day::Day(QString workDir, QString binDir) : m_workDir(std::move(workDir)), m_binDir(std::move(binDir)) {}

Day::~Day() = default;

// Stores the reason and returns false, so callers can write return fail(...).
bool Day::fail(const QString& why)
{
    m_failure = why;
    return false;
}

// Each crew's start number equals its id, and its registration is OK- followed by 100 plus the id.
bool Day::start()
{
    // Six crews; their loggers late at the SP, circling, stopping early.
    const struct {
        const char* name;
        const char* team;
        int late;
        bool loop, shortLog;
    } crews[] = {
        {"Novák", "Brno", 0, true, false},        {"Svoboda", "Zlín", 0, false, false},
        {"Dvořák", "Brno", 9, false, false},      {"Černý", "Zlín", 40, false, false},
        {"Procházka", "Cheb", -25, false, false}, {"Kučera", "Cheb", 0, false, true},
    };
    for (const auto& crew : crews) {
        CrewInput input;
        input.id = m_inputs.nextId++;
        input.name = QString::fromUtf8(crew.name);
        input.team = QString::fromUtf8(crew.team);
        input.registration = QStringLiteral("OK-%1").arg(100 + input.id);
        input.number = input.id;
        input.late = crew.late;
        input.loop = crew.loop;
        input.shortLog = crew.shortLog;
        m_inputs.crews.push_back(input);
    }
    m_subject = std::make_unique<Subject>();
    // Loggers of withdrawn and deleted crews move to this folder outside the route folder, so
    // reading every logger again leaves them out.
    m_subject->parked = QDir(m_workDir).filePath(QStringLiteral("parked"));
    QDir().mkpath(m_subject->parked);
    ScriptedDialogs d;
    // The first day: take-off times from the manual starting list.
    const QString why = build(*m_subject->c, m_workDir, QStringLiteral("Day"), m_inputs, m_binDir, true, d);
    if (!why.isEmpty())
        return fail(QStringLiteral("the competition could not be built: ") + why + u'\n' + allOf(d));
    // The judges' first entries, on the crews of the faults.
    const Step first[] = {
        {Kind::Entry, 1, 3, 1}, {Kind::Entry, 2, 0, 4}, {Kind::Entry, 3, 1, 0}, {Kind::Entry, 4, 2, 1}};
    QStringList questions;
    for (const Step& s : first)
        if (!applyToSubject(s, &questions))
            return false;
    // All four first entries are applied before one check, so the start is compared once.
    return check(first[3], questions);
}

// Performs one step on the subject through the workflows, mirrors it in m_inputs, saves, and
// collects the questions the dialogs asked. Any error shown fails the step even when the calls
// reported success.
bool Day::applyToSubject(const Step& s, QStringList* questions)
{
    Competition& c = *m_subject->c;
    ScriptedDialogs d;
    Tools tools{c, d, m_binDir, {}, {}};
    CrewInput* crew = s.a > 0 ? m_inputs.crew(s.a) : nullptr;
    const QString routeDir = routeDirOf(c);
    // Moves every route-folder file with this crew id to the parked folder, so later reads of
    // every logger leave it out.
    const auto park = [&](int id) {
        for (const QString& name : QDir(routeDir).entryList(QDir::Files))
            if (idOfFile(name) == id)
                QFile::rename(QDir(routeDir).filePath(name), QDir(m_subject->parked).filePath(name));
    };
    bool done = true;
    switch (s.kind) {
    case Kind::Renumber: {
        CrewChange change;
        change.route = kRoute;
        change.startNumber = s.b;
        done = setCrew(c, crew->name, crew->registration, change, d);
        // The inputs follow the step whether or not it succeeded. A failure ends the day at the
        // checks below anyway.
        crew->number = s.b;
        break;
    }
    case Kind::Swap: {
        // As the manual starting list window: both numbers typed, then closed.
        CrewInput* other = m_inputs.crew(s.b);
        openStartingList(c, kRoute, d);
        BulkEdit bulk(c, d);
        const QString refusals[] = {
            c.jm.set(findCrew(c, crew->name, crew->registration), cdsJm::PorStN(kRoute), other->number),
            c.jm.set(findCrew(c, other->name, other->registration), cdsJm::PorStN(kRoute), crew->number)};
        for (const QString& refusal : refusals)
            if (!refusal.isEmpty())
                d.error(refusal);
        done = bulk.commit();
        closeStartingList(c, kRoute, d);
        std::swap(crew->number, other->number);
        break;
    }
    case Kind::Withdraw: {
        d.answers.assign(8, true); // its row of RED goes
        CrewChange change;
        change.route = kRoute;
        change.startNumber = 0;
        done = setCrew(c, crew->name, crew->registration, change, d);
        crew->number = 0;
        // A withdrawn crew's entries go with its route row, so the inputs forget them too.
        crew->entries = {};
        park(crew->id);
        break;
    }
    case Kind::Add: {
        CrewInput added;
        added.id = m_inputs.nextId++;
        added.name = QStringLiteral("Late %1").arg(added.id);
        added.registration = QStringLiteral("OK-%1").arg(100 + added.id);
        added.number = s.a;
        added.takeOff = kFirstTakeOff + (20 + added.id) * kInterval;
        // Every third id is 15 s late at the SP.
        added.late = added.id % 3 == 0 ? 15 : 0;
        CrewChange change;
        change.tas = 90;
        change.route = kRoute;
        change.startNumber = added.number;
        change.takeOff = added.takeOff * kOneSecond;
        change.group = 1;
        done = setCrew(c, added.name, added.registration, change, d);
        writeLogger(routeDir, added, added.number);
        m_inputs.crews.push_back(added);
        // The office reads the new crew's logger.
        done = done && tools.evaluate({QDir(routeDir).filePath(loggerName(added.number, added.id))});
        break;
    }
    case Kind::Delete: {
        d.answers.assign(8, true);
        done = deleteCrew(c, crew->name, crew->registration, d);
        park(crew->id);
        // Removed from the inputs, so the reference build never creates this crew.
        m_inputs.crews.erase(std::find_if(m_inputs.crews.begin(), m_inputs.crews.end(),
                                          [&](const CrewInput& x) { return x.id == s.a; }));
        break;
    }
    case Kind::Rename: {
        // As the competitors window: the name typed over, then closed.
        const QString corrected = crew->name + QStringLiteral("ová");
        BulkEdit bulk(c, d);
        // The row is found by the old name; crew->name changes only after the commit.
        const QString refusal = c.jm.set(findCrew(c, crew->name, crew->registration), cdsJm::Jmeno, corrected);
        if (!refusal.isEmpty())
            d.error(refusal);
        done = bulk.commit();
        closeCompetitors(c, d);
        crew->name = corrected;
        break;
    }
    case Kind::ReadAgain: {
        QStringList files;
        for (const QString& path : loggerFilesIn(routeDir))
            if (s.a == 0 || idOfFile(QFileInfo(path).fileName()) == s.a)
                files << path;
        // When no file matches the crew, every logger is read instead of an empty list.
        if (files.isEmpty())
            files = loggerFilesIn(routeDir);
        done = tools.evaluate(files);
        break;
    }
    case Kind::Entry: {
        Entries& e = crew->entries;
        switch (s.b) {
        // For example, c 4 gives 20, 30 and 0, and c 5 gives 40, 30 and 20.
        case 0: e.observation = std::array<int, 3>{s.c % 3 * 20, s.c / 3 % 2 * 30, s.c % 2 * 20}; break;
        case 1: e.handOver = handOverTime(*crew, s.c); break;
        case 2: e.letter = QString(QLatin1Char("ABCX"[s.c % 4])); break;
        // Odd c corrects point 3 and even c point 4, to a count of c % 3; c 5 gives point 3 with
        // 2.
        case 3: e.circling = std::pair<int, int>{s.c % 2 ? 3 : 4, s.c % 3}; break;
        }
        const QString refusal = enter(c, d, crew->number, s.b, e);
        // A refused entry is shown as an error, so the step fails below.
        if (!refusal.isEmpty())
            d.error(refusal);
        forgetConfirmedCircling(c, *crew);
        break;
    }
    case Kind::Wind: {
        WindChange wind;
        wind.direction = s.a;
        wind.speed = s.b;
        done = setGroupWind(c, kRoute, 1, wind, d);
        m_inputs.windDirection = s.a;
        m_inputs.windSpeed = s.b;
        break;
    }
    case Kind::MovePoint: {
        e2e::Point& p = m_inputs.course.points[std::size_t(s.a)];
        const e2e::Point shifted = e2e::moved(p, s.b, 150);
        // Rounded to six decimals so the subject's table and the inputs hold the same numbers.
        p = {QString::number(shifted.lat, 'f', 6).toDouble(), QString::number(shifted.lon, 'f', 6).toDouble()};
        const int row = c.courseRowsOf(kRoute).at(std::size_t(s.a));
        BulkEdit bulk(c, d);
        const QString refusals[] = {c.trat.set(row, cdsTrat::Latit, p.lat), c.trat.set(row, cdsTrat::Long, p.lon)};
        for (const QString& refusal : refusals)
            if (!refusal.isEmpty())
                d.error(refusal);
        done = bulk.commit();
        // The evaluation is stale: the office reads the loggers again.
        done = done && tools.evaluate(loggerFilesIn(routeDir));
        break;
    }
    case Kind::InterruptedSave: {
        // A snapshot of the competition folder's top-level files before the inner step.
        const std::map<QString, QByteArray> before = filesOf(c.dir);
        if (!applyToSubject(*s.inner, questions))
            return false;
        saveChanges(c, d);
        // Put back the old files and leave the new ones under temporary
        // names with the journal, as a save killed after its journal.
        QByteArray journal;
        int k = 0;
        // Each file that the save made new or changed is copied to a temporary name. The original
        // is then restored, or the new file removed, and the pair goes into the journal as
        // temporary name, tab, final name.
        for (const auto& [name, bytes] : filesOf(c.dir)) {
            const auto old = before.find(name);
            if (old != before.end() && old->second == bytes)
                continue;
            // Suffixes count up, .rdtmp-kill00, .rdtmp-kill01, so no two files share a temporary
            // name.
            const QString temporary = name + QStringLiteral(".rdtmp-kill%1").arg(k++, 2, 10, QLatin1Char('0'));
            e2e::writeFile(QDir(c.dir).filePath(temporary), bytes);
            if (old == before.end())
                QFile::remove(QDir(c.dir).filePath(name));
            else
                e2e::writeFile(QDir(c.dir).filePath(name), old->second);
            journal += QFile::encodeName(temporary) + '\t' + QFile::encodeName(name) + '\n';
        }
        if (!journal.isEmpty())
            e2e::writeFile(QDir(c.dir).filePath(kSaveJournalName), journal);
        // Opening is expected to finish the save from the journal, and the reopen is then checked
        // like any other step.
        return applyToSubject(Step{Kind::Reopen}, questions);
    }
    case Kind::Reopen: {
        auto opened = std::make_unique<Competition>();
        // Any outcome other than Opened fails the step; on success, the reopened competition
        // replaces the subject.
        if (openCompetition(*opened, c.dir, d) != OpenOutcome::Opened)
            return fail(QStringLiteral("the competition does not open: ") + allOf(d));
        m_subject->c = std::move(opened);
        break;
    }
    }
    // A reopen saves nothing, since it only replaces the subject.
    if (s.kind != Kind::Reopen)
        saveChanges(*m_subject->c, d);
    *questions << d.texts(ScriptedDialogs::Kind::Question);
    if (!done || !errorsOf(d).isEmpty())
        return fail(QStringLiteral("the step was refused or failed:\n") + allOf(d));
    return true;
}

// Checks the subject after a step in three ways. Every judge's entry in the inputs must still be
// stored, the saved folder must open without errors, and the route results must equal those of a
// competition rebuilt from the same inputs with typed take-off times. The questions asked during
// the step are quoted in the reports.
bool Day::check(const Step& step, const QStringList& questions)
{
    Q_UNUSED(step);
    Competition& c = *m_subject->c;
    const QString asked = questions.isEmpty() ? QStringLiteral("no question was asked")
                                              : QStringLiteral("asked: ") + questions.join(QStringLiteral(" / "));
    // Every judge's entry is still where it was typed.
    QStringList lost;
    for (const CrewInput& crew : m_inputs.crews) {
        if (crew.number == 0)
            continue;
        const std::optional<int> row = flyingCrewRow(c, kRoute, crew.number);
        if (!row) {
            lost << QStringLiteral("%1 has no row of number %2 on RED").arg(crew.name).arg(crew.number);
            continue;
        }
        const RouteCrewRecord& r = c.routeCrews(kRoute)[*row];
        const std::vector<int> points = pointsOf(c, crew.number);
        const Entries& e = crew.entries;
        if (r.Jmeno != crew.name)
            lost << QStringLiteral("row %1 of RED names %2, not %3").arg(crew.number).arg(r.Jmeno, crew.name);
        if (e.observation && std::array<int, 3>{r.TrbFotoCP, r.TrbFotoTrat, r.TrbZn} != *e.observation)
            lost << QStringLiteral("%1: observation penalties %2,%3,%4")
                        .arg(crew.name)
                        .arg(r.TrbFotoCP)
                        .arg(r.TrbFotoTrat)
                        .arg(r.TrbZn);
        if (e.letter && r.AreaLetter[0] != *e.letter)
            lost << QStringLiteral("%1: landing letter '%2', typed '%3'").arg(crew.name, r.AreaLetter[0], *e.letter);
        if (e.handOver) {
            // The hand-over is read from the crew's last detail row, where enter wrote it. A crew
            // with no rows reads as 0.
            const double stored = points.empty() ? 0 : c.routeDetails(kRoute)[points.back()].CasA;
            if (roundedSeconds(stored) != *e.handOver)
                lost << QStringLiteral("%1: hand-over time %2, typed %3")
                            .arg(crew.name, formatHms(stored), clock(*e.handOver));
        }
        if (e.circling) {
            const int at = e.circling->first;
            // -1 marks a point the crew no longer has, which never equals a correction, since the
            // counts are 0 to 2.
            const int stored = int(points.size()) > at ? c.routeDetails(kRoute)[points[std::size_t(at)]].Kr : -1;
            if (stored != e.circling->second)
                lost << QStringLiteral("%1: circling count of point %2 is %3, corrected to %4")
                            .arg(crew.name)
                            .arg(at)
                            .arg(stored)
                            .arg(e.circling->second);
        }
    }
    QStringList problems;
    if (!lost.isEmpty())
        problems << QStringLiteral("judges' entries lost (%1):\n  ").arg(asked) + lost.join(QStringLiteral("\n  "));

    // The competition on disk opens.
    {
        ScriptedDialogs d;
        Competition reopened;
        if (openCompetition(reopened, c.dir, d) != OpenOutcome::Opened || !errorsOf(d).isEmpty())
            problems << QStringLiteral("the competition does not open: ") + allOf(d);
    }

    QString why;
    const std::optional<Results> got = resultsOf(c, m_binDir, &why);
    if (!got)
        problems << why;
    else
        problems << handInProblems();

    // The reference: the same inputs from nothing.
    Inputs inputs = m_inputs;
    Competition rebuilt;
    ScriptedDialogs d;
    // Each reference gets its own folder name, which is removed right after its results are read.
    const QString name = QStringLiteral("Ref%1").arg(++m_references);
    why = build(rebuilt, m_workDir, name, inputs, m_binDir, false, d);
    std::optional<Results> expected;
    if (why.isEmpty())
        expected = resultsOf(rebuilt, m_binDir, &why);
    QDir(QDir(m_workDir).filePath(name)).removeRecursively();
    if (!expected)
        problems << QStringLiteral("the rebuilt competition has no results: ") + why;
    else if (got) {
        const QString diff = differences(*got, *expected);
        if (!diff.isEmpty())
            problems << QStringLiteral("route results differ from the rebuilt competition (%1):\n").arg(asked) + diff;
    }
    // handInProblems gives an empty string when all is well; removing empty strings keeps it out
    // of the report.
    problems.removeAll(QString());
    // fail runs only when problems remain, and its false becomes the result.
    return problems.isEmpty() || fail(problems.join(QStringLiteral("\n  ")));
}

// A hand-over typed exactly at the deadline (the FP time and the allowance,
// in whole seconds) is in time; one second later is late.
QString Day::handInProblems() const
{
    const Competition& c = *m_subject->c;
    QStringList problems;
    for (const CrewInput& crew : m_inputs.crews) {
        if (crew.number == 0 || !crew.entries.handOver)
            continue;
        double fp = 0;
        const std::vector<int> points = pointsOf(c, crew.number);
        for (int row : points)
            if (c.routeDetails(kRoute)[row].CisMi == kFinishPoint)
                fp = c.routeDetails(kRoute)[row].CasA;
        // Crews with no detail rows, or with no FP time, are skipped.
        if (points.empty() || isEmptyTime(fp))
            continue;
        const RouteDetailRecord& landing = c.routeDetails(kRoute)[points.back()];
        const long long deadline = roundedSeconds(fp) + roundedSeconds(landing.CasDoLnd);
        const bool late = *crew.entries.handOver > deadline;
        if (landing.TrbTP != (late ? c.settings.GTrbLate : 0))
            problems << QStringLiteral("%1 handed in at %2, deadline %3: late penalty %4")
                            .arg(crew.name, clock(*crew.entries.handOver), clock(int(deadline)))
                            .arg(landing.TrbTP);
    }
    return problems.join(QStringLiteral("\n  "));
}

// A step counts only when it applies and the check after it passes.
bool Day::apply(const Step& step)
{
    QStringList questions;
    return applyToSubject(step, &questions) && check(step, questions);
}

// Returns how many steps passed: 0 when the start fails, i when step i+1 fails, and steps when all
// pass. The seed fixes the random draws, so the seed in a report replays the same sequence.
int runSequence(const QString& workDir, const QString& binDir, unsigned seed, int steps, QString* report)
{
    std::mt19937 random(seed);
    Day day(workDir, binDir);
    QStringList done;
    // The report names the seed, where the run failed, every step described so far including the
    // failing one, and the Day's reason.
    const auto fault = [&](const QString& where) {
        *report =
            QStringLiteral("seed %1, %2\n  steps: %3\n  %4")
                .arg(seed)
                .arg(where, done.isEmpty() ? QStringLiteral("-") : done.join(QStringLiteral("; ")), day.failure());
    };
    if (!day.start()) {
        fault(QStringLiteral("at the start"));
        return 0;
    }
    for (int i = 0; i < steps; ++i) {
        const Step step = randomStep(day.inputs(), random);
        done << step.describe();
        if (!day.apply(step)) {
            fault(QStringLiteral("step %1").arg(i + 1));
            return i;
        }
    }
    return steps;
}

// Replays a fixed list of steps. Returns empty on success, else the failing step's number, its
// description and the reason.
QString runSteps(const QString& workDir, const QString& binDir, const std::vector<Step>& steps)
{
    Day day(workDir, binDir);
    if (!day.start())
        return QStringLiteral("at the start: ") + day.failure();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!day.apply(steps[i]))
            return QStringLiteral("step %1 (%2): %3").arg(i + 1).arg(steps[i].describe(), day.failure());
    return {};
}

} // namespace days
