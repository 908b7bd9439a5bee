#pragma once

#include "common/user_dialogs.h"
#include "crews/crew_file.h"
#include "data/competition.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace rd {

constexpr int kMaxCrews = 99;
inline const QString kTooManyCrews = QStringLiteral("At the maximum 99 crews!");

// Opening the competitors window: the heading copies and the colour word of
// the current route into every crew.
void openCompetitors(Competition& competition, UserDialogs& dialogs);

// Closing the competitors window, whichever way: more than 99 crews cut to
// the first 99 by name (with a message), rows with no name, team, type and
// registration deleted, crews without an airspeed numbered last on every
// route, the table saved, and every route's rows brought in line with the
// crews (names, numbers, airspeeds) and the headings. Reserves (TAS 0)
// hold no starting number (0 on every route). False when a route refused
// its crews or the save failed; inside a caller's bulk edit nothing is then
// kept.
bool closeCompetitors(Competition& competition, UserDialogs& dialogs);

enum class CrewImport {
    Add,     // the file's crews join those entered; one already entered is refused
    Replace, // the file's crews are the crews: one already entered keeps its numbers and results, the rest go
};

// Crews from a CSV file (see readCrewFile), added or replacing, whole or
// not at all; a row that does not fit is named. Replacing first asks,
// naming the crews that go and what is stored for them. Then the closing
// steps of the window run.
bool importCrews(Competition& competition, const QByteArray& csv, UserDialogs& dialogs,
                 CrewImport mode = CrewImport::Add);
bool importCrews(Competition& competition, const CrewFile& file, UserDialogs& dialogs, CrewImport mode);

// The cdsJm row of the crew of this name and registration; -1 when none.
int findCrew(const Competition& competition, const QString& name, const QString& registration);

// What "crews set" changes of a crew; unset members stay.
struct CrewChange {
    // Corrections of the crew's identity texts.
    std::optional<QString> name, registration, team, type;
    std::optional<int> tas;
    std::optional<bool> lowTime;
    int route = 0; // with the three below
    std::optional<int> startNumber;
    std::optional<double> takeOff;
    std::optional<int> group;
};
// Changes the crew (adding it when there is none of this name and
// registration) through the table rules, then runs the closing steps.
bool setCrew(Competition& competition, const QString& name, const QString& registration, const CrewChange& change,
             UserDialogs& dialogs);
// Deletes the crew; its route rows go after the question, or nothing changes.
bool deleteCrew(Competition& competition, const QString& name, const QString& registration, UserDialogs& dialogs);

// The crew of cdsJm row `row` takes `number` on the route; 0 withdraws it
// from the route (marked, so that a new automatic starting list leaves it
// out). Refused, naming the holder, when another crew holds the number, and
// for a reserve; the rows follow when the crews are closed.
// Before the competitor list prints: its rows numbered 1..n into PocetZav,
// in print order. A number already right is not written again.
void numberCrewsForPrint(Competition& competition, const std::vector<int>& rows);

bool setStartingNumber(Competition& competition, int row, int route, int number, UserDialogs& dialogs);

} // namespace rd
