#pragma once

// Competition days as an office runs them: a small scored competition on
// RED (six crews, logger files flown with known faults, the real evaluator,
// the judges' entries), edited step by step as the day goes (crews
// renumbered, withdrawn, added, deleted, renamed, loggers read again, wind,
// a moved point, a save cut short, reopening). After every step the route
// results must equal those of a competition built from nothing out of the
// same inputs, every judge's entry must still be stored, and the
// competition must open. Shared by the property test and its longer run in
// bench/competition_days.
#include "e2e/evaluation_route.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace days {

// What the judges typed for a crew.
struct Entries {
    std::optional<std::array<int, 3>> observation; // TrbFotoCP, TrbFotoTrat, TrbZn
    std::optional<int> handOver;                   // clock seconds of the LND row
    std::optional<QString> letter;                 // landing No.1 area
    std::optional<std::pair<int, int>> circling;   // point position from 0, corrected count
};

// A crew as the office knows it: the inputs of its results.
struct CrewInput {
    int id = 0; // tags its logger file, "NN cID.gac"; never changes
    QString name, registration, team;
    int number = 0;  // starting number on RED; 0 = not starting
    int takeOff = 0; // clock seconds
    // How its logger flies: seconds behind the plan over the SP, a loop
    // (circling) before TP1, the logger stopping after TP1.
    int late = 0;
    bool loop = false;
    bool shortLog = false;
    Entries entries;
};

struct Inputs {
    std::vector<CrewInput> crews;
    e2e::Course course; // as entered; the loggers fly the first course
    int windDirection = 0, windSpeed = 0;
    int nextId = 1;

    CrewInput* crew(int id);
    const CrewInput* crew(int id) const;
    std::vector<int> startingIds() const; // crews with a number on RED
    bool numberTaken(int number) const;
};

enum class Kind {
    Renumber,        // a: crew id, b: new number
    Swap,            // a, b: crew ids
    Withdraw,        // a: crew id
    Add,             // a: new crew's number
    Delete,          // a: crew id
    Rename,          // a: crew id
    ReadAgain,       // a: crew id, or 0 for every file of the route folder
    Entry,           // a: crew id, b: which (0 observation, 1 hand-over, 2 letter, 3 circling), c: value choice
    Wind,            // a: direction, b: speed
    MovePoint,       // a: course position (3 TP1, 4 TP2), b: bearing
    InterruptedSave, // the step `inner` applied, its save cut short after the journal
    Reopen,
};

struct Step {
    Kind kind = Kind::Reopen;
    int a = 0, b = 0, c = 0;
    std::shared_ptr<Step> inner; // InterruptedSave only
    QString describe() const;
};

// A step picked at random among those that make sense for the inputs.
Step randomStep(const Inputs& inputs, std::mt19937& random);

// The result of one crew on RED, as the route results list it.
struct CrewResult {
    int number = 0;
    int total = 0, timing = 0, circling = 0, altitude = 0, observation = 0, other = 0, landing = 0;
    bool operator==(const CrewResult&) const = default;
};
using Results = std::map<QString, CrewResult>; // by crew name

// One day: the competition edited step by step (the subject) and its inputs.
class Day {
public:
    // `workDir` holds every competition of the run; `binDir` the built
    // programs (gateeval beside rallydesk-cli).
    Day(QString workDir, QString binDir);
    ~Day();

    // The scored competition of six crews; false with the reason in failure().
    bool start();
    // Applies a step, then checks it; false with the reason in failure().
    bool apply(const Step& step);
    const Inputs& inputs() const { return m_inputs; }
    const QString& failure() const { return m_failure; }

private:
    struct Subject;
    bool applyToSubject(const Step& step, QStringList* questions);
    bool check(const Step& step, const QStringList& questions);
    QString handInProblems() const;
    bool fail(const QString& why);

    QString m_workDir, m_binDir;
    Inputs m_inputs;
    std::unique_ptr<Subject> m_subject;
    QString m_failure;
    int m_references = 0;
};

// A sequence of `steps` random steps from `seed`: the number of steps that
// passed; on a difference the steps so far and the failure in *report.
int runSequence(const QString& workDir, const QString& binDir, unsigned seed, int steps, QString* report);

// A fixed sequence: the failure, or an empty text when every step passed.
QString runSteps(const QString& workDir, const QString& binDir, const std::vector<Step>& steps);

} // namespace days
