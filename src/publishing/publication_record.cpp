/*
 * Keeps the record of which version of each result list was published and serialises it as JSON.
 * publishList compares a new list's digest with the stored one. When they match, it leaves the
 * record alone; otherwise it stores the new list under the next version and names, through
 * movedCrews, the crews whose standing changed. recordToJson and recordFromJson write and read the
 * record as an object holding a format number and a map from list key to list. Each list holds its
 * title, version, UTC time, state, hex digest and standings, the standings as arrays of three
 * texts.
 */
#include "publishing/publication_record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace rd::publishing {

namespace {

// Written into every record. recordFromJson refuses a file whose format differs, including one
// without a format, which reads as 0.
constexpr int kRecordFormat = 1;

QJsonObject toJson(const ListPublication& list)
{
    QJsonArray standings;
    for (const Standing& s : list.standings)
        standings.append(QJsonArray{s.crew, s.place, s.total});
    return QJsonObject{{QStringLiteral("title"), list.title},
                       {QStringLiteral("version"), list.version},
                       {QStringLiteral("time"), list.time.toUTC().toString(Qt::ISODate)},
                       {QStringLiteral("state"), list.state},
                       {QStringLiteral("digest"), QString::fromLatin1(list.digest.toHex())},
                       {QStringLiteral("standings"), standings}};
}

ListPublication listFromJson(const QJsonObject& o)
{
    ListPublication list;
    list.title = o.value(QStringLiteral("title")).toString();
    list.version = o.value(QStringLiteral("version")).toInt();
    // A missing or unparsable time gives an invalid QDateTime rather than an error.
    list.time = QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODate);
    list.state = o.value(QStringLiteral("state")).toString();
    list.digest = QByteArray::fromHex(o.value(QStringLiteral("digest")).toString().toLatin1());
    for (const QJsonValue& v : o.value(QStringLiteral("standings")).toArray()) {
        const QJsonArray s = v.toArray();
        list.standings.push_back({s.at(0).toString(), s.at(1).toString(), s.at(2).toString()});
    }
    return list;
}

QStringList movedCrews(const std::vector<Standing>& before, const std::vector<Standing>& now)
{
    // Crews are matched by name; if a name appears twice in `before`, emplace keeps the first.
    std::map<QString, const Standing*> old;
    for (const Standing& s : before)
        old.emplace(s.crew, &s);
    QStringList moved;
    for (const Standing& s : now) {
        const auto found = old.find(s.crew);
        if (found == old.end()) {
            moved << QStringLiteral("%1: new on the list, place %2, total %3").arg(s.crew, s.place, s.total);
            continue;
        }
        const Standing& o = *found->second;
        QStringList what;
        if (o.place != s.place)
            what << QStringLiteral("place %1 -> %2").arg(o.place, s.place);
        if (o.total != s.total)
            what << QStringLiteral("total %1 -> %2").arg(o.total, s.total);
        if (!what.isEmpty())
            moved << QStringLiteral("%1: %2").arg(s.crew, what.join(QStringLiteral(", ")));
        // Erasing each matched crew leaves in `old` only the crews absent from `now`, and the last
        // loop reports them in their old order.
        old.erase(found);
    }
    for (const Standing& s : before)
        if (old.count(s.crew))
            moved << QStringLiteral("%1: no longer on the list").arg(s.crew);
    return moved;
}

} // namespace

QByteArray recordToJson(const PublicationRecord& record)
{
    QJsonObject lists;
    for (const auto& [key, list] : record.lists)
        lists.insert(key, toJson(list));
    return QJsonDocument(QJsonObject{{QStringLiteral("format"), kRecordFormat}, {QStringLiteral("lists"), lists}})
        .toJson(QJsonDocument::Indented);
}

std::optional<PublicationRecord> recordFromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()
        || doc.object().value(QStringLiteral("format")).toInt() != kRecordFormat) {
        if (error)
            *error = parse.error != QJsonParseError::NoError ? parse.errorString()
                                                             : QStringLiteral("not a record of publications");
        return std::nullopt;
    }
    PublicationRecord record;
    const QJsonObject lists = doc.object().value(QStringLiteral("lists")).toObject();
    for (auto it = lists.begin(); it != lists.end(); ++it)
        record.lists.emplace(it.key(), listFromJson(it.value().toObject()));
    return record;
}

PublicationStep publishList(PublicationRecord& record, const QString& key, ListPublication list)
{
    PublicationStep step;
    const auto found = record.lists.find(key);
    // A list published for the first time is stored as version 1, and the step keeps its defaults:
    // version 1, changed, previous version 0, nobody moved.
    if (found == record.lists.end()) {
        list.version = 1;
        record.lists[key] = std::move(list);
        return step;
    }
    ListPublication& last = found->second;
    step.previousVersion = last.version;
    // With the same digest, the stored entry stays untouched, time included, and only the step
    // reports the unchanged version.
    if (last.digest == list.digest) {
        step.version = last.version;
        step.changed = false;
        return step;
    }
    step.moved = movedCrews(last.standings, list.standings);
    // Example: a last version of 3 with a different digest stores the new list as version 4 and
    // reports previousVersion 3.
    list.version = last.version + 1;
    step.version = list.version;
    last = std::move(list);
    return step;
}

QString publicationLine(const ListPublication& list)
{
    // Times are stored in UTC and shown here in local time, to the minute.
    QString line = QStringLiteral("Published %1, version %2")
                       .arg(list.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                       .arg(list.version);
    if (!list.state.isEmpty())
        line += QStringLiteral(", ") + list.state;
    return line;
}

} // namespace rd::publishing
