#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"
#include "publishing/publication_record.h"
#include "reports/tables/prepared_report.h"
#include "scoring/result_category.h"
#include "scoring/result_titles.h"

#include <QDateTime>

#include <optional>

namespace rd {

// Which list a printed or published list is, for its version.
struct ListIdentity {
    enum class Kind { Route, Individuals, Trophy, Landing, Teams, StartingList };
    Kind kind = Kind::Individuals;
    int route = 0; // Route and StartingList
    ResultCategory category = ResultCategory::Together;

    // "route-RED-together", "teams-ltc", "startlist-BLUE": also the file
    // name of the list in a publishing folder, so it holds only ASCII
    // letters, digits and "-".
    QString key() const;
    static ListIdentity ofOverall(OverallKind kind, ResultCategory category);
};

// The record of the competition's publications (an owned file of its
// directory); an empty record when there is none yet. nullopt after a
// message when the file cannot be read or is damaged: it is never replaced
// then.
std::optional<publishing::PublicationRecord> readPublicationRecord(const QString& competitionDir,
                                                                   UserDialogs& dialogs);
// Writes the whole record or nothing; false after a message.
bool writePublicationRecord(const QString& competitionDir, const publishing::PublicationRecord& record,
                            UserDialogs& dialogs);

// Publishes `prepared` as `list` in `record` at `now` and prints its
// publication line on it (time, version, preliminary or official for the
// results). The version counts up when the list changed since it was
// published last.
publishing::PublicationStep stampList(publishing::PublicationRecord& record, const Competition& competition,
                                      const ListIdentity& list, reports::PreparedReport& prepared, bool official,
                                      const QDateTime& now);

// One list printed: the record read, the list stamped, the record written.
// What changed is told when the list changed since its last publication.
// False after a message when the record could not be read or written (the
// list is then printed without its line).
bool stampPrintedList(const Competition& competition, const ListIdentity& list, reports::PreparedReport& prepared,
                      bool official, UserDialogs& dialogs);

// "RED route results: version 3; moved since version 2:\n..." or empty when
// the list did not change or is published the first time.
QString changeMessage(const QString& title, const publishing::PublicationStep& step);

} // namespace rd
