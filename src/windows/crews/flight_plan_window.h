#pragma once

#include "common/progress.h"
#include "reports/tables/flight_plan_report.h"
#include "shell/program_settings.h"
#include "workflows/course_workflows.h"

#include <QDialog>

class QTableView;

namespace rd {

class TableModel;

// The flight-plan windows: the group and airspeed pairs (zero time) or the
// crews (real time) of the route; one plan page per selected row.
class FlightPlanWindow : public QDialog {
    Q_OBJECT
public:
    FlightPlanWindow(CourseContext& context, Progress& progress, reports::FlightPlanKind kind, bool legTimes,
                     WindowGeometry* geometry, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    TableModel* model() const { return m_model; }
    // The selected crews in selection order (cdsJm rows).
    std::vector<int> selectedCrews() const;
    // False after the "Select one or more …" message.
    bool printPlans(bool preview);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CourseContext& m_context;
    Progress& m_progress;
    reports::FlightPlanKind m_kind;
    bool m_legTimes;
    WindowGeometry* m_geometry;
    int m_route;
    IndexDef m_order;
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

// The menu command: recomputes what is stale, lists the rows and opens the window.
void openFlightPlanWindow(CourseContext& context, Progress& progress, reports::FlightPlanKind kind, bool legTimes,
                          WindowGeometry* geometry, QWidget* parent);

} // namespace rd
