/*
 * Matches logger files to crews in two ways: by the starting number in each file's name, looked up
 * among crewIdentities, and by what the file's header records say. crewIdentities lists the
 * route's crews first and then the competition's other crews with number 0, so only route crews
 * can be found by number. Header names are then checked against every crew. matchLoggerFiles
 * builds one LoggerMatch per file and then calls updateSharing, which has to run again whenever a
 * caller changes leftOut. The text functions turn the matches into list lines, notes and conflict
 * messages. LoggerMatch.crew and named point into the crews vector.
 */
#include "evaluation/logger_match.h"

#include "common/logger_file_names.h"

#include <QFileInfo>

#include <map>
#include <set>

namespace rd {

namespace {

// A name as loggers and download software write it: without accents,
// German umlauts either way ("Müller", "Mueller", "Muller" agree), in
// lower case, split into words.
std::set<QString> nameWords(const QString& name)
{
    // Form D splits an accented letter such as "á" into "a" plus a non-spacing mark, and the loop
    // drops the mark, so "Novák" becomes "Novak".
    QString plain;
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    // Example: "Müller" loses its accent and becomes "muller"; "Strauß" becomes "strauss".
    plain = plain.toLower().replace(QStringLiteral("ß"), QStringLiteral("ss"));
    // Both compared names go through the same replacements, so "Mueller" becomes "muller" and
    // agrees with "Müller". Other names that hold these pairs shrink as well ("Joe" becomes "jo"),
    // on both sides alike.
    plain.replace(QStringLiteral("ae"), QStringLiteral("a"))
        .replace(QStringLiteral("oe"), QStringLiteral("o"))
        .replace(QStringLiteral("ue"), QStringLiteral("u"));
    std::set<QString> words;
    QString word;
    // The appended blank ends the last word so that it is inserted too. Any non-letter, such as a
    // blank, slash, hyphen or digit, splits words.
    for (const QChar c : plain + u' ') {
        if (c.isLetter()) {
            word += c;
            continue;
        }
        // "J. Novak" gives only {"novak"}.
        if (word.size() > 1) // initials say too little
            words.insert(word);
        word.clear();
    }
    return words;
}

// Every word of the person's name is in the crew name ("Jan Novak" is in
// "Novák Jan / Svoboda Petr").
bool namesPerson(const QString& person, const QString& crewName)
{
    const std::set<QString> personWords = nameWords(person);
    // A name with no word of two or more letters matches no crew. Without this check the loop
    // below would find nothing missing and return true.
    if (personWords.empty())
        return false;
    const std::set<QString> crewWords = nameWords(crewName);
    // These are sets, so word order and repeated words do not matter: {jan, novak} is inside
    // {novak, jan, svoboda, petr}. The same crew name can therefore be matched by both pilot and
    // copilot.
    for (const QString& w : personWords)
        if (!crewWords.count(w))
            return false;
    return true;
}

// Only letters and digits count, upper-cased, so "ok-abc" and "OK ABC" both give "OKABC".
QString registrationKey(const QString& text)
{
    QString key;
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            key += c.toUpper();
    return key;
}

bool headerNames(const LoggerHeader& header, const CrewIdentity& crew)
{
    const QString registration = registrationKey(crew.registration);
    // The crew is named when all words of the pilot or of the copilot are in its name, or when the
    // glider id equals its registration. An empty registration never matches; otherwise a header
    // with no glider id would match every crew without a registration.
    return namesPerson(header.pilot, crew.name) || namesPerson(header.copilot, crew.name)
           || (!registration.isEmpty() && registrationKey(header.gliderId) == registration);
}

QString crewLabel(const CrewIdentity& crew)
{
    // Route crews read like "7 Novak Jan"; crews with number 0 (not on the route) are labelled by
    // name alone.
    return crew.startingNumber > 0 ? QStringLiteral("%1 %2").arg(crew.startingNumber).arg(crew.name) : crew.name;
}

void judgeHeader(LoggerMatch& m, const std::vector<CrewIdentity>& crews)
{
    // Checks run in this order: None, Nobody, ThisCrew, then the first other crew in crews order,
    // then Stranger. Route crews come first in crews, so a route crew wins over a same-named crew
    // from elsewhere.
    if (m.header.state != LoggerHeader::State::Read) {
        m.says = LoggerMatch::Header::None;
        return;
    }
    if (m.header.namesNobody()) {
        m.says = LoggerMatch::Header::Nobody;
        return;
    }
    if (m.crew && headerNames(m.header, *m.crew)) {
        m.says = LoggerMatch::Header::ThisCrew;
        return;
    }
    for (const CrewIdentity& crew : crews)
        if (&crew != m.crew && headerNames(m.header, crew)) {
            m.says = LoggerMatch::Header::OtherCrew;
            m.named = &crew;
            return;
        }
    m.says = LoggerMatch::Header::Stranger;
}

} // namespace

// Names are compared as exact strings, so a competition crew is added with number 0 only when its
// Jmeno matches no route crew's.
std::vector<CrewIdentity> crewIdentities(const Competition& competition, int route)
{
    std::vector<CrewIdentity> crews;
    std::set<QString> names;
    const auto& routeCrews = competition.routeCrews(route);
    for (int row = 0; row < routeCrews.rowCount(); ++row) {
        const RouteCrewRecord& r = routeCrews[row];
        crews.push_back({r.PorSt, r.Jmeno, r.Imatr});
        names.insert(r.Jmeno);
    }
    for (int row = 0; row < competition.jm.rowCount(); ++row) {
        const CrewRecord& r = competition.jm[row];
        if (!names.count(r.Jmeno))
            crews.push_back({0, r.Jmeno, r.Imatr});
    }
    return crews;
}

std::vector<LoggerMatch> matchLoggerFiles(const QStringList& files, const std::vector<CrewIdentity>& crews,
                                          const std::map<QString, QString>& shownAs)
{
    std::vector<LoggerMatch> matches;
    for (const QString& file : files) {
        LoggerMatch m;
        m.file = file;
        const auto shown = shownAs.find(file);
        // The shown name is the file-name part of the shownAs entry when there is one, otherwise
        // of the path itself.
        m.shown = QFileInfo(shown == shownAs.end() ? file : shown->second).fileName();
        m.startingNumber = crewNumberOfLoggerFile(file);
        // Only a number above 0 is looked up, and the first route crew with that number is taken.
        // Otherwise crew stays null and crewText explains why.
        for (const CrewIdentity& crew : crews)
            if (m.startingNumber > 0 && crew.startingNumber == m.startingNumber) {
                m.crew = &crew;
                break;
            }
        // The header is read for every file, including files with no crew, so judgeHeader can
        // still report OtherCrew or Stranger for them.
        m.header = readLoggerHeader(file);
        judgeHeader(m, crews);
        matches.push_back(std::move(m));
    }
    // Sharing needs all files' numbers, so it can only be computed after the loop.
    updateSharing(matches);
    return matches;
}

void updateSharing(std::vector<LoggerMatch>& matches)
{
    // First pass: the indexes of the files that are not left out, grouped by starting number.
    // Example: files a, b and c all give 7 and b is left out; then a shares with c, c shares with
    // a, and b shares with nothing.
    std::map<int, std::vector<std::size_t>> claims;
    for (std::size_t i = 0; i < matches.size(); ++i)
        if (!matches[i].leftOut && matches[i].startingNumber > 0)
            claims[matches[i].startingNumber].push_back(i);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        LoggerMatch& m = matches[i];
        // Cleared on every call, so a second call after leftOut changes does not pile up old
        // names.
        m.sharing.clear();
        if (m.leftOut || m.startingNumber <= 0)
            continue;
        for (std::size_t other : claims[m.startingNumber])
            if (other != i)
                m.sharing << matches[other].shown;
    }
}

QString headerText(const LoggerMatch& m)
{
    switch (m.header.state) {
    case LoggerHeader::State::Unreadable:
        return QStringLiteral("header unreadable (%1)").arg(m.header.problem);
    case LoggerHeader::State::Missing: return QStringLiteral("no header");
    case LoggerHeader::State::Read: break;
    }
    QStringList parts;
    if (!m.header.pilot.isEmpty())
        parts << QStringLiteral("pilot %1").arg(m.header.pilot);
    if (!m.header.copilot.isEmpty())
        parts << QStringLiteral("crew %1").arg(m.header.copilot);
    if (!m.header.competitionId.isEmpty())
        parts << QStringLiteral("competition no. %1").arg(m.header.competitionId);
    if (!m.header.gliderId.isEmpty())
        parts << QStringLiteral("glider %1").arg(m.header.gliderId);
    // A read header with every field empty reads "names no one". namesNobody ignores
    // competitionId, so a header with only a competition number is judged Nobody yet is listed
    // here as "competition no. …".
    return parts.isEmpty() ? QStringLiteral("names no one") : parts.join(QStringLiteral(", "));
}

QString crewText(const LoggerMatch& m)
{
    if (m.startingNumber <= 0)
        return QStringLiteral("no starting number in the name");
    if (!m.crew)
        return QStringLiteral("%1: no crew of the route").arg(m.startingNumber);
    return crewLabel(*m.crew);
}

QString matchNote(const LoggerMatch& m)
{
    QStringList notes;
    if (m.leftOut)
        notes << QStringLiteral("left out");
    switch (m.says) {
    case LoggerMatch::Header::ThisCrew: notes << QStringLiteral("header names this crew"); break;
    case LoggerMatch::Header::OtherCrew:
        // named is set exactly where judgeHeader chooses OtherCrew, so the dereference sees a
        // crew.
        notes << QStringLiteral("header names another crew: %1").arg(crewLabel(*m.named));
        break;
    case LoggerMatch::Header::Stranger:
        notes << QStringLiteral("header names no crew of this competition");
        break;
    case LoggerMatch::Header::Nobody: notes << QStringLiteral("header names nobody"); break;
    case LoggerMatch::Header::None: notes << QStringLiteral("matched by the file name only"); break;
    }
    // conflicting is true only for files not left out that have at least one other claimant.
    if (m.conflicting())
        notes << QStringLiteral("crew also claimed by %1").arg(m.sharing.join(QStringLiteral(", ")));
    return notes.join(QStringLiteral("; "));
}

QStringList matchLines(const std::vector<LoggerMatch>& matches)
{
    QStringList lines;
    for (const LoggerMatch& m : matches)
        lines << QStringLiteral("%1 %2 -> %3 | %4 | %5")
                     .arg(m.marked() || m.conflicting() ? QStringLiteral("!") : QStringLiteral(" "), m.shown,
                          crewText(m), headerText(m), matchNote(m));
    return lines;
}

QStringList matchConflicts(const std::vector<LoggerMatch>& matches)
{
    // The maps are ordered by starting number, so messages come out by number. emplace keeps the
    // first conflicting match of each number, and that match gives the crew label.
    std::map<int, QStringList> claims;
    std::map<int, const LoggerMatch*> first;
    for (const LoggerMatch& m : matches)
        if (m.conflicting()) {
            claims[m.startingNumber] << m.shown;
            first.emplace(m.startingNumber, &m);
        }
    QStringList messages;
    for (const auto& [number, files] : claims) {
        const LoggerMatch& m = *first[number];
        // Two files read "a and b"; three or more read "a, b, c".
        const QString listed = files.size() == 2 ? files.join(QStringLiteral(" and "))
                                                 : files.join(QStringLiteral(", "));
        messages << QStringLiteral("The logger files %1 give the same crew %2: leave out all but one, or rename "
                                   "one for its own crew's starting number.")
                        .arg(listed, m.crew ? crewLabel(*m.crew) : QString::number(number));
    }
    return messages;
}

} // namespace rd
