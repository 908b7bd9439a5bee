#pragma once

#include "crews/starting_list.h"
#include "shell/program_settings.h"
#include "workflows/course_workflows.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QLabel;
class QTableView;
class QTimeEdit;

namespace rd {

class TableModel;

// "Starting list - AUTOMATIC" and "Starting list - MANUAL": the crews of the
// current route with their starting numbers, take-off times and groups, the
// groups' wind records and the route constants; "Ca&lculate" fills the list,
// closing puts it into the route table and writes the logger name files.
class StartingListWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Automatic, Manual };

    StartingListWindow(CourseContext& context, WindowGeometry& geometry, Mode mode, QWidget* parent = nullptr);

    QTableView* crewGrid() const { return m_crews; }
    QTableView* windGrid() const { return m_wind; }
    TableModel* crewModel() const { return m_crewModel; }
    QLabel* courseNote() const { return m_courseNote; }
    QTimeEdit* picker(RouteConstant constant) const;
    void calculate();
    void sortByStartingOrder(bool startingOrder);
    void printList(bool preview);
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildPickers();
    QTimeEdit* makePicker(RouteConstant constant, bool hours);
    void showCourseNote();

    CourseContext& m_context;
    WindowGeometry& m_geometry;
    Mode m_mode;
    int m_route;
    std::optional<WindowShowing> m_showing;
    IndexDef m_startingOrder;
    TableModel* m_crewModel = nullptr;
    TableModel* m_windModel = nullptr;
    QTableView* m_crews = nullptr;
    QTableView* m_wind = nullptr;
    QButtonGroup* m_sorted = nullptr;
    std::map<RouteConstant, QTimeEdit*> m_pickers;
    QLabel* m_courseNote = nullptr;
};

} // namespace rd
