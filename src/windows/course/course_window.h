#pragma once

#include "shell/program_settings.h"
#include "workflows/course_workflows.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;

namespace rd {

class TableModel;

// "Route": the course rows of the current route on its coordinates page or
// its map page. Closing saves the course and computes the route.
class CourseWindow : public QDialog {
    Q_OBJECT
public:
    enum class Page { Coordinates, Map };

    CourseWindow(CourseContext& context, WindowGeometry& geometry, Page page, QWidget* parent = nullptr);
    ~CourseWindow() override;

    QTableView* grid() const { return m_grid; }
    TableModel* model() const { return m_model; }
    QListWidget* placeTypeHints() const { return m_placeHints; }
    QListWidget* legTypeHints() const { return m_legHints; }

    // Moves the cursor as the user would, running the column rules.
    void moveTo(int row, int column);
    void insertRow();
    void emptyRoute();
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);
    // The rules of leaving a cell; false when the cursor was sent back.
    bool leaveCell(const QModelIndex& cell);
    void enterCell(const QModelIndex& cell, bool clicked);
    void openEditor(const QModelIndex& cell);
    // Enter: on to the next column, or the next row's first.
    void moveOn();
    void refuseCell(const QModelIndex& cell, const QString& message);
    void navigate(int row);
    void deleteRow();
    void printCourse(bool preview);

    CourseContext& m_context;
    WindowGeometry& m_geometry;
    Page m_page;
    int m_route;
    bool m_intermediatePoints = false; // b_iFPiSP
    bool m_moving = false;
    bool m_clicked = false;                    // the cursor is moving because of a mouse click
    std::optional<WindowShowing> m_mapShowing; // the map page refuses new rows
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QListWidget* m_placeHints = nullptr;
    QListWidget* m_legHints = nullptr;
    QLineEdit* m_airfield = nullptr;
};

// The window opened as the menu opens it; false when it was not opened.
bool openCourseWindow(CourseContext& context, WindowGeometry& geometry, CourseWindow::Page page, QWidget* parent);

} // namespace rd
