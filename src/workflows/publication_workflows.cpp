/*
 * Keeps the competition's record of published lists. Each list is identified by a key, reduced to
 * a SHA-256 digest of its tabulated title and CSV, and summarized as one standing per row.
 * publishList then decides whether the version changes. stampPrintedList runs the whole round: it
 * reads the record (a missing file gives an empty record, an unreadable one stops the round),
 * stamps the list, writes the record only when the step changed, and then reports what moved. The
 * stamp sets the report variable pPublished, which is cleared again when the record cannot be
 * written.
 */
#include "workflows/publication_workflows.h"

#include "common/atomic_file.h"
#include "data/owned_files.h"
#include "data/routes.h"
#include "publishing/csv_writer.h"
#include "reports/tabulate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace rd {

namespace {

using publishing::Standing;

QString categoryKey(ResultCategory category)
{
    // Together falls through to the return after the switch, so every path returns a key.
    switch (category) {
    case ResultCategory::Unlimited: return QStringLiteral("unlimited");
    case ResultCategory::LowTimeCrew: return QStringLiteral("ltc");
    case ResultCategory::Together: break;
    }
    return QStringLiteral("together");
}

QString placeText(int place)
{
    // A place of 0 or less prints as "-".
    return place > 0 ? QString::number(place) : QStringLiteral("-");
}

std::vector<Standing> standingsOf(const Competition& c, const ListIdentity& list,
                                  const reports::PreparedReport& prepared)
{
    std::vector<Standing> out;
    // A report without rows gives no standings.
    if (!prepared.rows)
        return out;
    using K = ListIdentity::Kind;
    // What each table row indexes depends on the kind: routeCrews for Route, jm for StartingList
    // and vys for all overall lists.
    for (int row : prepared.rows->tableRows()) {
        switch (list.kind) {
        case K::Route: {
            const RouteCrewRecord& r = c.routeCrews(list.route)[row];
            out.push_back({r.Jmeno, placeText(r.Umist), QString::number(r.TrbCelk)});
            break;
        }
        case K::StartingList: {
            const CrewRecord& r = c.jm[row];
            // For a starting list, the place column holds the crew's starting number on this route
            // (PorStN is indexed from route 1), and there is no total.
            out.push_back({r.Jmeno, QString::number(r.PorStN[list.route - 1]), QString()});
            break;
        }
        case K::Landing: {
            const ResultRecord& r = c.vys[row];
            out.push_back({r.Jmeno, placeText(r.Umist), QString::number(r.SLnd)});
            break;
        }
        case K::Teams: {
            // A crew stands with its team's place and total.
            const ResultRecord& r = c.vys[row];
            const QString team = QStringLiteral("%1 (%2)").arg(r.Jmeno, r.AK);
            // Only a row with Pocet 1 carries the team's own place; later rows repeat the previous
            // standing's place. For example, rows with Pocet 1, 2, 3 and place 2 all show "2". A
            // first row without Pocet 1 shows an empty place.
            QString place = r.Pocet == 1 ? placeText(r.Umist) : (out.empty() ? QString() : out.back().place);
            out.push_back({team, place, QString::number(r.SumTrbTeam)});
            break;
        }
        case K::Individuals:
        case K::Trophy: {
            const ResultRecord& r = c.vys[row];
            out.push_back({r.Jmeno, placeText(r.Umist), QString::number(r.SumTrb)});
            break;
        }
        }
    }
    return out;
}

QByteArray digestOf(const reports::PreparedReport& prepared)
{
    publishing::ResultSheet sheet = reports::tabulate(prepared.report);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The title is hashed with the CSV, so a changed title alone changes the digest.
    hash.addData(sheet.title.toUtf8());
    hash.addData(publishing::csvOf(sheet, {u',', false}));
    return hash.result();
}

QString recordPath(const QString& competitionDir)
{
    return QDir(competitionDir).filePath(kPublicationRecordName);
}

} // namespace

QString ListIdentity::key() const
{
    // Only Route and StartingList use the route word, and StartingList ignores the category.
    const QString route = routeWord(this->route);
    switch (kind) {
    case Kind::Route: return QStringLiteral("route-%1-%2").arg(route, categoryKey(category));
    case Kind::StartingList: return QStringLiteral("startlist-%1").arg(route);
    case Kind::Individuals: return QStringLiteral("individuals-") + categoryKey(category);
    case Kind::Trophy: return QStringLiteral("trophy-") + categoryKey(category);
    case Kind::Landing: return QStringLiteral("landing-") + categoryKey(category);
    case Kind::Teams: return QStringLiteral("teams-") + categoryKey(category);
    }
    // Reached only for a value outside the enumeration; the result is an empty key.
    return {};
}

ListIdentity ListIdentity::ofOverall(OverallKind kind, ResultCategory category)
{
    // The route stays 0 because overall lists belong to no route.
    ListIdentity list;
    list.category = category;
    switch (kind) {
    case OverallKind::Individuals: list.kind = Kind::Individuals; break;
    case OverallKind::AirBpTrophy: list.kind = Kind::Trophy; break;
    case OverallKind::Landing: list.kind = Kind::Landing; break;
    case OverallKind::Teams: list.kind = Kind::Teams; break;
    }
    return list;
}

std::optional<publishing::PublicationRecord> readPublicationRecord(const QString& competitionDir,
                                                                   UserDialogs& dialogs)
{
    const QString path = recordPath(competitionDir);
    // A dangling symlink reports false from exists() but true from isSymLink(), so it goes on to
    // readRegularFile and its error instead of being treated as a missing record.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return publishing::PublicationRecord{};
    QByteArray bytes;
    QString error;
    // Files over 16 MiB are refused as errors, like unreadable ones.
    if (!readRegularFile(path, &bytes, &error, 16 * 1024 * 1024)) {
        dialogs.error(error);
        return std::nullopt;
    }
    auto record = publishing::recordFromJson(bytes, &error);
    if (!record)
        dialogs.error(QStringLiteral("The record of publications %1 cannot be read (%2); it is left as it is and "
                                     "nothing is published. Move it aside to start the versions again at 1.")
                          .arg(QDir::toNativeSeparators(path), error));
    // On a parse failure, the message has already been shown and nullopt is returned.
    return record;
}

bool writePublicationRecord(const QString& competitionDir, const publishing::PublicationRecord& record,
                            UserDialogs& dialogs)
{
    QString error;
    if (writeFileAtomically(recordPath(competitionDir), publishing::recordToJson(record), &error))
        return true;
    dialogs.error(error);
    return false;
}

publishing::PublicationStep stampList(publishing::PublicationRecord& record, const Competition& competition,
                                      const ListIdentity& list, reports::PreparedReport& prepared, bool official,
                                      const QDateTime& now)
{
    publishing::ListPublication publication;
    publication.title = reports::tabulate(prepared.report).title;
    // The publication time is stored in UTC whatever time zone `now` carries.
    publication.time = now.toUTC();
    // A starting list carries no preliminary or official state.
    if (list.kind != ListIdentity::Kind::StartingList)
        publication.state = official ? QStringLiteral("official") : QStringLiteral("preliminary");
    publication.digest = digestOf(prepared);
    publication.standings = standingsOf(competition, list, prepared);
    const QString key = list.key();
    const publishing::PublicationStep step = publishList(record, key, std::move(publication));
    // The line is read back from the record after publishList, so it shows the version just
    // assigned.
    prepared.report.setVariable(QStringLiteral("pPublished"), publishing::publicationLine(record.lists.at(key)));
    return step;
}

bool stampPrintedList(const Competition& competition, const ListIdentity& list, reports::PreparedReport& prepared,
                      bool official, UserDialogs& dialogs)
{
    auto record = readPublicationRecord(competition.dir, dialogs);
    if (!record)
        return false;
    const publishing::PublicationStep step =
        stampList(*record, competition, list, prepared, official, QDateTime::currentDateTimeUtc());
    // An unchanged list needs no write and no message; its line is already set.
    if (!step.changed)
        return true;
    if (!writePublicationRecord(competition.dir, *record, dialogs)) {
        // Clearing the line keeps the printed list from showing a version the file does not hold.
        prepared.report.setVariable(QStringLiteral("pPublished"), QString());
        return false;
    }
    const QString message = changeMessage(reports::tabulate(prepared.report).title, step);
    if (!message.isEmpty())
        dialogs.information(message);
    return true;
}

QString changeMessage(const QString& title, const publishing::PublicationStep& step)
{
    // A first publication (previous version 0) and an unchanged list both give an empty text, so
    // no dialog appears.
    if (!step.changed || step.previousVersion == 0)
        return {};
    QString text = QStringLiteral("%1\nversion %2; changed since version %3.").arg(title).arg(step.version).arg(
        step.previousVersion);
    // The moved crews follow, one per line, under their own heading.
    if (!step.moved.isEmpty())
        text += QStringLiteral("\nCrews whose place or total moved:\n") + step.moved.join(u'\n');
    return text;
}

} // namespace rd
