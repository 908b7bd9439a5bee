#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace rd {

// The competition's history log: who entered or dropped what, one line per
// change, appended and never rewritten. It is not a table file, so a
// restore of a backup leaves it as it is.
inline const QString kHistoryLogName = QStringLiteral("history.log");

// One change: the route (1..4, 0 for none), the crew (starting number, 0 for
// none, and name), what changed (the caption the user sees, or the command)
// and how ("0 -> 40", "backup 2026-12-13T07-20-05").
struct HistoryEntry {
    int route = 0;
    int crew = 0;
    QString crewName;
    QString what;
    QString change;
};

// "user@host" of this process.
QString historyAuthor();

// The line of an entry made now: ISO time, user@host, route, crew, what,
// change, separated by tabs; control characters of the texts become blanks.
QString historyLine(const HistoryEntry& entry);

// Appends the entries' lines to the log of `dir` in one write, flushed to
// disk. A link, a directory or a FIFO in the log's place is refused by name.
bool appendHistory(const QString& dir, const std::vector<HistoryEntry>& entries, QString* error);

// The lines of the log, oldest first; with a route (1..4) only that route's,
// with a crew only that crew's. No log yet is no line.
bool readHistory(const QString& dir, int route, int crew, QStringList* lines, QString* error);

} // namespace rd
