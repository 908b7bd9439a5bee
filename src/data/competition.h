#pragma once

#include "data/records.h"
#include "data/schemas.h"
#include "data/settings.h"
#include "data/table.h"

#include <QString>

#include <array>
#include <functional>

namespace rd {

enum class TableId { Jm, Trat, Vitr, E1, E2, E3, E4, E1D, E2D, E3D, E4D, Vys, PorSt };

inline TableId routeCrewTableId(int route)
{
    return TableId(int(TableId::E1) + route - 1);
}
inline TableId routeDetailTableId(int route)
{
    return TableId(int(TableId::E1D) + route - 1);
}

// Windows whose being open changes what the table rules allow.
struct ShowingWindows {
    bool courseMapGrid = false; // the map-data page of the course window
    bool wind = false;
    bool startingList = false; // either starting-list window
    bool penalties = false;
};

// One competition: the eleven stored tables, the two working tables, the
// settings of 7GR.dat and the state of the store. Every edit that windows or
// imports make goes through the edit interface below, where the table rules
// run (raising change flags, copying headings, deriving effective legs).
class Competition {
public:
    Competition();

    Table<CrewRecord> jm;
    Table<CourseRecord> trat;
    Table<WindRecord> vitr;
    std::array<Table<RouteCrewRecord>, kRouteCount> e;
    std::array<Table<RouteDetailRecord>, kRouteCount> ed;
    Table<ResultRecord> vys;
    Table<StartOrderRecord> porSt;

    Settings settings;

    QString dir;                  // GLastDir, always ending with "/"
    bool cdsChybi = false;        // the files of `dir` are incomplete: nothing is saved
    bool tablesOpen = false;      // the eleven stored tables are open
    bool importingCourse = false; // GCtuTxt: a course text file is being read
    ShowingWindows showing;

    // Told the number of crews that take part whenever it may have changed.
    std::function<void(int)> crewCountChanged;

    TableBase& table(TableId id);
    const TableBase& table(TableId id) const;
    // The eleven stored tables in the order they are loaded and saved.
    std::array<TableId, 11> storedTableIds() const;

    Table<RouteCrewRecord>& routeCrews(int route) { return e.at(std::size_t(route - 1)); }
    Table<RouteDetailRecord>& routeDetails(int route) { return ed.at(std::size_t(route - 1)); }
    const Table<RouteCrewRecord>& routeCrews(int route) const { return e.at(std::size_t(route - 1)); }
    const Table<RouteDetailRecord>& routeDetails(int route) const { return ed.at(std::size_t(route - 1)); }

    // The detail rows of one crew of a route, in the detail table's order.
    std::vector<int> detailRowsOf(int route, int porSt) const;
    // Course rows of one route in the course order.
    std::vector<int> courseRowsOf(int route) const;

    // PocetZav: crews whose airspeed is above 0; also tells crewCountChanged.
    int PocetZav();

    // --- edit interface: the table rules run here ---

    // Refuses a value outside the field's range with the reason (the edit
    // stays open); otherwise stores it, runs the field's rules and returns "".
    QString setField(TableId id, int row, const QString& field, const QVariant& value);

    struct InsertResult {
        int row = -1;      // -1 when a rule cancelled the new row
        QString saveError; // the table could not be saved before the insert
    };
    // Appends a row (or inserts it before `before`); the rules of a new row run.
    InsertResult insertRow(TableId id, int before = -1);
    void deleteRow(TableId id, int row);

    // DoplnDoEx: headings, variation and officials into the route tables, the
    // course and the crews.
    void copyHeadingsIntoTables();

private:
    void raiseFlag(bool (&flags)[kRouteCount], int route) { flags[route - 1] = true; }
    void raiseAll(bool (&flags)[kRouteCount]);
    void applyHeading(HeadingBlock& heading) const;
    void crewFieldChanged(int row, const QString& field);
    void courseFieldChanged(int row, const QString& field);
    void windFieldChanged(int row, const QString& field);
};

} // namespace rd
