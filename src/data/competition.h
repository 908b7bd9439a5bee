#pragma once

#include "data/records.h"
#include "data/schemas.h"
#include "data/settings.h"
#include "data/table.h"
#include "data/table_fields.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace rd {

class BulkEdit;
struct StoreAccess;

// Windows whose being open changes what the table rules allow; set only
// through a WindowShowing guard.
enum class ShowingWindow { CourseMapGrid, Wind, StartingList, Penalties, GroupCorrection };

// What a view of a table is told after an edit.
struct TableChange {
    TableId table;
    int row = -1;             // the row whose values changed
    bool rowsChanged = false; // rows were added, removed or replaced: read the table again
};

// One competition: the twelve stored tables, the two working tables, the
// settings of 7GR.dat and the state of the store. Tables are read through
// their records; every change goes through their edit interface (set,
// setValue, insertRow, deleteRow), where the table rules run as events:
// change flags, heading copies, route colours, effective legs.
class Competition {
public:
    Competition();
    Competition(const Competition&) = delete;
    Competition& operator=(const Competition&) = delete;
    ~Competition();

    Table<CrewRecord> jm;
    Table<CourseRecord> trat;
    Table<WindRecord> vitr;
    std::array<Table<RouteCrewRecord>, kRouteCount> e;
    std::array<Table<RouteDetailRecord>, kRouteCount> ed;
    Table<ResultRecord> vys;
    Table<StartOrderRecord> porSt;
    Table<ReviewMarkRecord> rev;

    Settings settings;

    QString dir;             // GLastDir, always ending with "/"
    bool cdsChybi = false;   // the files of `dir` are incomplete: nothing is saved
    bool tablesOpen = false; // the stored tables are open
    // How this process holds `dir`: its locks, read-only or not, and the
    // save counter it loaded (competition_store).
    std::shared_ptr<StoreAccess> access;
    bool readOnly() const;

    // Told the number of crews that take part whenever it may have changed.
    std::function<void(int)> crewCountChanged;

    TableBase& table(TableId id);
    const TableBase& table(TableId id) const;
    // The twelve stored tables in the order they are loaded and saved.
    static std::array<TableId, 12> storedTableIds();
    // A stored table added after competitions were made: a folder (or a
    // backup) without its file opens with the table empty.
    static bool mayBeAbsent(TableId id) { return id == TableId::Rev; }

    Table<RouteCrewRecord>& routeCrews(int route) { return e.at(std::size_t(route - 1)); }
    Table<RouteDetailRecord>& routeDetails(int route) { return ed.at(std::size_t(route - 1)); }
    const Table<RouteCrewRecord>& routeCrews(int route) const { return e.at(std::size_t(route - 1)); }
    const Table<RouteDetailRecord>& routeDetails(int route) const { return ed.at(std::size_t(route - 1)); }

    // The detail rows of one crew of a route, in the detail table's order.
    std::vector<int> detailRowsOf(int route, int porSt) const;
    // Course rows of one route in the course order.
    std::vector<int> courseRowsOf(int route) const;

    // The change flags of 7GR.dat: an input changed (markStale) or what it
    // enters was computed again (clearStale). A route outside 1..4 is
    // passed over; RouteCrews has no route.
    void markStale(Stale what, int route = 0);
    void markStaleEverywhere(Stale what);
    void clearStale(Stale what, int route = 0);
    bool isStale(Stale what, int route = 0) const { return settings.isStale(what, route); }

    // PocetZav: crews whose airspeed is above 0; also tells crewCountChanged.
    int PocetZav();

    bool isShowing(ShowingWindow window) const { return m_showing[int(window)] > 0; }
    bool importingCourse() const { return m_importingCourse > 0; } // GCtuTxt
    bool inBulkEdit() const { return m_bulk != nullptr; }

    // Views subscribe to be told of every change; the subscription ends
    // with the returned object.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

    private:
        friend class Competition;
        Subscription(Competition* competition, int id) : m_competition(competition), m_id(id) {}
        Competition* m_competition = nullptr;
        int m_id = 0;
    };
    [[nodiscard]] Subscription subscribe(std::function<void(const TableChange&)> listener);

    // What the files of `dir` do not hold yet.
    bool hasUnsavedRows(TableId id) const;
    bool hasUnsavedSettings() const { return !(settings == m_savedSettings); }
    // The store calls these after writing the files, or after loading them.
    void markSaved(TableId id);
    void markSettingsSaved() { m_savedSettings = settings; }

private:
    friend class TableBase;
    friend class BulkEdit;
    friend class WindowShowing;
    friend class ImportingCourse;
    friend class AfterPostDetached;
    friend class TableStorage;

    QString applyEdit(TableBase& table, int row, const FieldDef& field, const FieldValue& value);
    QString rowRefusal(const TableBase& table, int row, const FieldDef& field, const FieldValue& value) const;
    InsertResult insertRow(TableBase& table, int before);
    void deleteRow(TableBase& table, int row);
    void notify(const TableChange& change);
    void rememberForRollback(TableBase& table);

    // The table rules (table_rules.cpp).
    void fieldChanged(TableId id, int row, const FieldDef& field);
    void rowPosted(TableId id, int row);
    bool newRowAllowed(TableId id, int before, int rowCount) const;
    void newRowDefaults(TableId id, int row);
    void rowDeleted(TableId id);
    void markEvaluationStale(int route);
    template <class Record>
    void writeHeading(Table<Record>& table, int row);

    int m_showing[5] = {};
    int m_importingCourse = 0;
    int m_afterPostDetached = 0;
    BulkEdit* m_bulk = nullptr;
    std::array<quint64, kTableCount> m_savedRevision{};
    Settings m_savedSettings;
    std::map<int, std::function<void(const TableChange&)>> m_listeners;
    int m_nextListener = 1;
};

// While a window that the rules look at is open (R7, R8, R9, R11).
class WindowShowing {
public:
    WindowShowing(Competition& competition, ShowingWindow window);
    ~WindowShowing();
    WindowShowing(const WindowShowing&) = delete;
    WindowShowing& operator=(const WindowShowing&) = delete;

private:
    Competition& m_competition;
    ShowingWindow m_window;
};

// While a course text file is being read (GCtuTxt): course edits keep the
// route that the file gives.
class ImportingCourse {
public:
    explicit ImportingCourse(Competition& competition);
    ~ImportingCourse();
    ImportingCourse(const ImportingCourse&) = delete;
    ImportingCourse& operator=(const ImportingCourse&) = delete;

private:
    Competition& m_competition;
};

// The competitors table's after-post handler (the crew counter) detached
// for a run of edits; it runs once when the guard ends.
class AfterPostDetached {
public:
    explicit AfterPostDetached(Competition& competition);
    ~AfterPostDetached();
    AfterPostDetached(const AfterPostDetached&) = delete;
    AfterPostDetached& operator=(const AfterPostDetached&) = delete;

private:
    Competition& m_competition;
};

} // namespace rd
