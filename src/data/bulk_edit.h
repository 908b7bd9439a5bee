#pragma once

#include "common/user_dialogs.h"
#include "data/competition.h"

#include <map>
#include <memory>

namespace rd {

// One bulk operation over the tables (a course import, a competitor import,
// a starting list, a timetable, a scoring run): what was changed before is
// saved once when it begins, nothing is saved per row while it runs, and
// commit() saves every changed table with 7GR.dat as one. Ended without
// commit() (an early return, a refused value), it gives the tables and the
// settings back as they were. The crew counter runs once at the end.
// A bulk edit begun inside another joins it: the outer one saves.
class BulkEdit {
public:
    BulkEdit(Competition& competition, UserDialogs& dialogs);
    ~BulkEdit();
    BulkEdit(const BulkEdit&) = delete;
    BulkEdit& operator=(const BulkEdit&) = delete;

    // Saves what changed; false after a message (the changes stay in memory
    // and are saved with the next save).
    bool commit();

private:
    friend class Competition;
    void remember(TableBase& table);
    void rollBack();

    Competition& m_competition;
    UserDialogs& m_dialogs;
    bool m_outermost;
    bool m_ended = false;
    Settings m_settingsBefore;
    struct Before {
        std::unique_ptr<TableBase> rows;
        quint64 revision;
    };
    std::map<TableId, Before> m_before;
};

} // namespace rd
