// Opening the course window on a route of 37 rows (after course_bench import).
//   QT_QPA_PLATFORM=offscreen course_window_bench DIR
#include "data/competition_store.h"
#include "models/table_model.h"
#include "windows/course/course_window.h"

#include <QApplication>

using namespace rd;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    StderrDialogs dialogs;
    Competition c;
    if (openCompetition(c, app.arguments().at(1), dialogs) != OpenOutcome::Opened)
        return 1;
    // Route 1, which course_bench import fills, is the route the window shows.
    c.settings.GCisEt = 1;
    CourseState state;
    CourseContext context{c, dialogs, EvaluatorProgram{}, state};
    WindowGeometry geometry;
    CourseWindow window(context, geometry, CourseWindow::Page::Coordinates);
    window.show();
    // Lets the shown window handle its pending events before the row count is read.
    app.processEvents();
    // Exits with 0 only if the model ends up with exactly 35 rows.
    return window.model()->rowCount() == 35 ? 0 : 1;
}
