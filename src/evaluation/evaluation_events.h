#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rd {

// What the evaluator found in one logger file, read back from that file's
// own section of the evaluator's log. The section is kept whole beside the
// logger file ("05abc.igc" -> "05abc_evaluation.log"), so the map and the
// review list can show it after later runs of other crews.

// The line kinds of a log section, by marker.
enum class EventKind {
    Gap,            // "T ": more than 10 s between two fixes while flying
    Gate,           // "G ": a point passed, with its passage time
    LineOnly,       // "L ": only the extended line crossed, no time
    WrongDirection, // "QQ ": the SP gate crossed against the direction of flight
    OutsideSector,  // "* ", "** ": circling or backtracking
    BackInside,     // "? " after an outside-sector line
    BackWithinLimits, // "? ... min" or "? ... max ": back within the altitude limits
    BelowMinimum,   // "- ", "-- "
    AboveMaximum,   // "+ ", "++ "
    TurnStart,      // "Z "
    TurnFix,        // "P "
    TurnDone,       // "K "
    TurnPointCircle // "U "
};

struct EvaluationEvent {
    EventKind kind = EventKind::Gate;
    // "** ", "-- ", "++ ": the episode has lasted over 5 s (it counts).
    bool lasting = false;
    // The point of the line: the passed point for the passage lines (G, L,
    // T, QQ, Z, K), the last passed point J for the check lines.
    int point = -1;
    int leg = 0;
    QString pointName;     // trimmed
    int secondsOfDay = -1; // the line's time on the logger's clock (UTC)
    // "? ... min" / "? ... max ": which limit the line is about; for
    // BelowMinimum / AboveMaximum implied by the kind.
    bool aboutMinimum = false, aboutMaximum = false;
    QString line; // as written
};

// The events of a section (its first line is the header "005*"); lines
// that are not events are passed over.
std::vector<EvaluationEvent> parseEvaluationEvents(const QStringList& sectionLines);

// One finding episode: a run of outside-sector, below-minimum or
// above-maximum lines of one kind, from its first to its last fix, ended by
// the evaluator's own end of the episode (back inside / within limits for
// 5 s) or by a passage. Only episodes that lasted over 5 s count.
struct FindingEpisode {
    EventKind kind = EventKind::OutsideSector; // OutsideSector, BelowMinimum, AboveMaximum
    int point = -1;                            // the last passed point J
    QString pointName;
    int firstSecond = -1, lastSecond = -1; // seconds of day, logger clock
    bool counted = false;                  // reached "** " / "-- " / "++ "
};
std::vector<FindingEpisode> findingEpisodes(const std::vector<EvaluationEvent>& events);

// "<logger file without extension>_evaluation.log".
QString evaluationLogPath(const QString& loggerFile);

// The whole section of the logger file, from its own file found without
// regard to case; nullopt when there is none.
std::optional<QStringList> readEvaluationLog(const QString& loggerFile);

// The logger file of a starting number in a route folder: of the files of
// that number, the one with an evaluation log (the newest log when several
// have one), else the newest file. Empty, with the reason in *why, when the
// folder holds none.
QString evaluatedLoggerFile(const QString& routeDir, int startNumber, QString* why = nullptr);

} // namespace rd
