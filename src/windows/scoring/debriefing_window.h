#pragma once

#include "common/progress.h"
#include "data/schemas.h"
#include "shell/program_settings.h"
#include "workflows/course_workflows.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace rd {

class TableModel;

namespace reports {
struct Document;
}

// "Debriefing forms": the crews of the selected route to pick one or more
// from, and their forms shown or printed, one page each.
class DebriefingWindow : public QDialog {
    Q_OBJECT
public:
    // What happens to the filled forms: shown in the preview, or printed
    // without the print dialog. Tests replace it.
    using Output = std::function<void(const reports::Document&, bool preview, QWidget* parent)>;

    DebriefingWindow(CourseContext& context, Progress& progress, WindowGeometry& geometry, QWidget* parent = nullptr);
    ~DebriefingWindow() override;

    QTableView* grid() const { return m_grid; }
    TableModel* model() const { return m_model; }
    QLabel* statusLine() const { return m_status; }
    // "Print the flight map on debriefing forms": the competition's setting.
    QCheckBox* mapBox() const { return m_mapBox; }
    void setOutput(Output output) { m_output = std::move(output); }

    // "P&review" or "&Print" over the selected crews.
    void previewOrPrint(bool preview);
    // "&Map": the selected crews' flights on the route's map.
    void showMap();

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    std::vector<int> selectedStartingNumbers() const;

    CourseContext& m_context;
    Progress& m_progress;
    WindowGeometry& m_geometry;
    int m_route;
    IndexDef m_order;
    TableModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_status = nullptr;
    QCheckBox* m_mapBox = nullptr;
    Output m_output;
};

inline const QString kDebriefingHint =
    QStringLiteral("Select one or more competitors for Preview or Print (mouse click+Ctrl or Shift+cursor keys).");

} // namespace rd
