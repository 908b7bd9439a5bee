#pragma once

#include "data/competition.h"
#include "evaluation/logger_header.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace rd {

// A crew as a logger header may name it.
struct CrewIdentity {
    int startingNumber = 0; // on the route; 0 when the crew does not fly it
    QString name;           // Jmeno
    QString registration;   // Imatr
};

// The crews of the route, then the competition's other crews.
std::vector<CrewIdentity> crewIdentities(const Competition& competition, int route);

// One logger file of a run: the crew its name gives, beside what its header says.
struct LoggerMatch {
    enum class Header {
        ThisCrew,  // names the crew of the file name
        OtherCrew, // names another crew of the competition: marked
        Stranger,  // names someone who is no crew of the competition
        Nobody,    // has header records that name no one
        None,      // missing or unreadable: matched by the file name only
    };
    QString file;  // the path evaluated
    QString shown; // the name the user knows it by
    int startingNumber = 0;
    const CrewIdentity* crew = nullptr;  // the route's crew of that number
    LoggerHeader header;
    Header says = Header::None;
    const CrewIdentity* named = nullptr; // OtherCrew: the crew the header names
    QStringList sharing; // the other files (shown names) that give the same crew
    bool leftOut = false;

    bool marked() const { return says == Header::OtherCrew; }
    bool conflicting() const { return !leftOut && !sharing.isEmpty(); }
};

// Every file matched by its name's starting number, its header read and
// compared with `crews` (which must outlive the result). `shownAs` gives a
// file's name for the user where it differs (a converted GPX file).
std::vector<LoggerMatch> matchLoggerFiles(const QStringList& files, const std::vector<CrewIdentity>& crews,
                                          const std::map<QString, QString>& shownAs = {});

// The starting-number claims shared again after `matches` changed (files
// left out): a file left out claims nothing.
void updateSharing(std::vector<LoggerMatch>& matches);

// What the header says, for the list: "pilot Jan Novak, competition no. 7,
// glider OK-ABC", or why there is nothing to say.
QString headerText(const LoggerMatch& match);
// The crew column: "7 Novak Jan", or why the name gives none.
QString crewText(const LoggerMatch& match);
// The note: how the header compares with the crew, and what is wrong.
QString matchNote(const LoggerMatch& match);
// The list as printed: one line per file, marked lines beginning with "!".
QStringList matchLines(const std::vector<LoggerMatch>& matches);

// One message per crew claimed by several files (left-out files aside),
// naming the files; empty when every crew has at most one.
QStringList matchConflicts(const std::vector<LoggerMatch>& matches);

} // namespace rd
