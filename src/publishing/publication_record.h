#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace rd::publishing {

// Where one crew stands on a list: its place and total as printed (a
// starting list: its number and take-off time).
struct Standing {
    QString crew;
    QString place;
    QString total;
};

// The last publication of one list.
struct ListPublication {
    QString title;
    int version = 0;
    QDateTime time; // UTC
    QString state;  // "preliminary", "official" or empty
    QByteArray digest; // of the list's contents, to see whether it changed
    std::vector<Standing> standings;
};

// Every list the competition published, by list key ("route-RED-together",
// "individuals-together", "startlist-RED" ...).
struct PublicationRecord {
    std::map<QString, ListPublication> lists;
};

QByteArray recordToJson(const PublicationRecord& record);
// nullopt (with the reason in *error) for a file that is no record.
std::optional<PublicationRecord> recordFromJson(const QByteArray& json, QString* error);

// What publishing a list now did to its record.
struct PublicationStep {
    int version = 1;
    bool changed = true; // a new version (the first publication counts as one)
    int previousVersion = 0;
    QStringList moved; // "Novák / Černý: place 3 -> 2, total 120 -> 140"
};

// Publishes `list` under `key`: the version stays when its digest is the
// one published last, else it counts up and the crews whose place or total
// moved (or that came or went) are named. The record then holds `list` at
// its version; an unchanged list keeps its first publication time.
PublicationStep publishList(PublicationRecord& record, const QString& key, ListPublication list);

// "Published 2024-06-01 14:30, version 2, official" in the local time.
QString publicationLine(const ListPublication& list);

} // namespace rd::publishing
