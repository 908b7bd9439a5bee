#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <QString>
#include <QVariant>

#include <set>
#include <vector>

namespace rd {

// Writes the judges' entries of one route into the competition's history
// log while it lives: the seven penalty fields, the landing findings, the
// actual times and the circling and altitude counts. It listens to every
// change of the route's crew and detail tables, so the windows and the
// command line are recorded alike. A change is written as it happens;
// inside a bulk edit only what the bulk edit kept is written, when the
// recorder ends and the tables are saved.
class EntryRecorder {
public:
    EntryRecorder(Competition& competition, int route, UserDialogs& dialogs);
    ~EntryRecorder();
    EntryRecorder(const EntryRecorder&) = delete;
    EntryRecorder& operator=(const EntryRecorder&) = delete;

private:
    struct Watched {
        const FieldDef* field;
        QString caption;
    };
    struct Side {
        TableId table;
        std::vector<Watched> fields;
        std::vector<std::vector<QVariant>> values; // per row, per watched field
        std::set<int> dirty;
        bool allDirty = false;
    };

    void changed(const TableChange& change);
    void take(Side& side);
    void flush();
    void compare(Side& side, bool crewTable, std::vector<struct HistoryEntry>& entries);

    Competition& m_competition;
    int m_route;
    UserDialogs& m_dialogs;
    Side m_crews;
    Side m_details;
    bool m_warned = false;
    Competition::Subscription m_subscription;
};

// A value as the history log shows it.
QString historyValue(const FieldDef& field, const QVariant& value);

} // namespace rd
