// On a 1366x768 screen every column of a crews grid shows the longest value
// its field may hold, and its caption, without cutting them; the grid needs
// no sideways scrolling.
#include "windows/common/grid_fit.h"
#include "windows/crews/competitors_window.h"
#include "windows/crews/flight_plan_window.h"
#include "windows/crews/group_correction_window.h"
#include "windows/crews/starting_list_window.h"
#include "windows/crews/wind_window.h"

#include "common/progress.h"
#include "crews_fixture.h"
#include "models/table_model.h"

#include "qt_app.h"
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>

using namespace rd;

namespace {

// The fixture fills one crew and one start-order row with long values, so the widths are tested
// against long text.
class GridWidths : public CrewsFixture {
public:
    static void SetUpTestSuite() { testApplication(); }
    void SetUp() override
    {
        CrewsFixture::SetUp();
        c.settings.GCisEt = 1;
        const int row = addCrew(QString(40, QLatin1Char('N')), "OK-WWWWW", 100, true);
        c.jm.setComputed(row, cdsJm::SkupN(1), 1);
        c.jm.setComputed(row, cdsJm::Vyb, true);
        // 16 characters is the Team field's limit, as the paste test below shows.
        c.jm.setComputed(row, cdsJm::AK, QString(16, QLatin1Char('N')));
        addRouteOfLegs(1, {{20.0, 90}});
        c.vitr.setComputed(c.vitr.insertRow().row, cdsVitr::Skp, 1);
        c.porSt.assignComputed(c.porSt.insertRow().row,
                               StartOrderRecord{QString(40, QLatin1Char('N')), {}, {}, "OK-X", 100});
    }
    CourseState state;
    WindowGeometry geometry;
    CourseContext ctx{c, dialogs, EvaluatorProgram{}, state};
    NoProgress progress;
};

// open fills grids with every grid of the window to be measured and returns the window that owns
// them.
struct Shown {
    const char* name;
    std::function<std::unique_ptr<QWidget>(GridWidths&, std::vector<QTableView*>&)> open;
};

} // namespace

TEST_F(GridWidths, EveryColumnShowsAFieldSizeValueUnclipped)
{
    const Shown windows[] = {
        {"competitors",
         [](GridWidths& f, std::vector<QTableView*>& grids) {
             auto* w = new CompetitorsWindow(f.c, f.dialogs, f.geometry);
             grids = {w->grid()};
             return std::unique_ptr<QWidget>(w);
         }},
        {"flight plans",
         [](GridWidths& f, std::vector<QTableView*>& grids) {
             auto* w = new FlightPlanWindow(f.ctx, f.progress, reports::FlightPlanKind::RealTime, false, nullptr);
             grids = {w->grid()};
             return std::unique_ptr<QWidget>(w);
         }},
        {"zero-time flight plans",
         [](GridWidths& f, std::vector<QTableView*>& grids) {
             auto* w = new FlightPlanWindow(f.ctx, f.progress, reports::FlightPlanKind::ZeroTime, false, nullptr);
             grids = {w->grid()};
             return std::unique_ptr<QWidget>(w);
         }},
        {"starting list",
         [](GridWidths& f, std::vector<QTableView*>& grids) {
             auto* w = new StartingListWindow(f.ctx, f.geometry, StartingListWindow::Mode::Automatic);
             grids = {w->crewGrid(), w->windGrid()};
             return std::unique_ptr<QWidget>(w);
         }},
        {"wind",
         [](GridWidths& f, std::vector<QTableView*>& grids) {
             auto* w = new WindWindow(f.c, f.dialogs, 1);
             grids = {w->grid()};
             return std::unique_ptr<QWidget>(w);
         }},
        {"group correction",
         [](GridWidths& f, std::vector<QTableView*>& grids) {
             auto* w = new GroupCorrectionWindow(f.c, f.dialogs, {0}, 2);
             grids = {w->grid()};
             return std::unique_ptr<QWidget>(w);
         }},
    };
    // The screen the windows have to fit.
    const QSize screen(1366, 768);
    for (const Shown& shown : windows) {
        SCOPED_TRACE(shown.name);
        std::vector<QTableView*> grids;
        std::unique_ptr<QWidget> window = shown.open(*this, grids);
        window->show();
        // boundedTo shrinks each side to at most 1366 by 768 and leaves a smaller window as it is,
        // so the layout is seen as it would be on that screen.
        window->resize(window->size().boundedTo(screen));
        // Lets the resize and the column fitting run before the widths are read.
        QApplication::processEvents();
        EXPECT_LE(window->width(), screen.width()) << "the window fits the screen";
        for (QTableView* grid : grids) {
            auto* model = qobject_cast<TableModel*>(grid->model());
            ASSERT_TRUE(model);
            for (int column = 0; column < model->columnCount(); ++column) {
                SCOPED_TRACE(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
                // The needed width must be strictly more than the bare advance of the widest text,
                // which leaves room around it.
                const int needed = neededColumnWidth(grid, column);
                const int text = grid->fontMetrics().horizontalAdvance(model->widestText(column));
                EXPECT_GT(needed, text);
                // The column as laid out must reach the needed width, not only fit the text.
                EXPECT_GE(grid->columnWidth(column), needed);
                // Checked apart, because a caption can be wider than any value of its field.
                EXPECT_GE(grid->columnWidth(column), captionWidth(grid, column)) << "the caption whole";
            }
            // A maximum of zero means the horizontal scroll bar has no range to scroll.
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "every column in sight";
        }
    }
}

TEST_F(GridWidths, TheNameTakesTheFreeWidth)
{
    // At 1300 pixels wide there is width to spare: the name column gets more than it needs, while
    // the team column stays at exactly its need.
    CompetitorsWindow window(c, dialogs, geometry);
    window.show();
    window.resize(1300, 600);
    QApplication::processEvents();
    QTableView* grid = window.grid();
    const int name = window.model()->columnOf(cdsJm::Jmeno);
    EXPECT_GT(grid->columnWidth(name), neededColumnWidth(grid, name));
    const int team = window.model()->columnOf(cdsJm::AK);
    EXPECT_EQ(grid->columnWidth(team), neededColumnWidth(grid, team));
}

TEST_F(GridWidths, APasteLongerThanTheFieldIsCutAndTold)
{
    CompetitorsWindow window(c, dialogs, geometry);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableView* grid = window.grid();
    const int team = window.model()->columnOf(cdsJm::AK);
    grid->setFocus();
    grid->setCurrentIndex(window.model()->index(0, team));
    // The editor is opened directly, so the paste goes through the line edit's own paste().
    grid->edit(grid->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_TRUE(editor);
    editor->setText("Aeroklub");
    editor->setCursorPosition(4);
    QApplication::clipboard()->setText("--pasted text that is far too long--");
    // Worked through: "Aeroklub" has 8 of the 16 allowed characters, so only the first 8 of the 36
    // pasted ones, "--pasted", fit at the cursor after "Aero".
    editor->paste();
    // The pasted characters give way; what was there stays.
    EXPECT_EQ(editor->text(), "Aero--pastedklub");
    EXPECT_EQ(editor->text().size(), 16);
    // The cut is told in a tooltip, not in a dialog.
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "'Team' holds at most 16 characters: the text was cut to fit.");
    QTest::keyClick(editor, Qt::Key_Return);
    // Return commits the cut text to the crew's record.
    EXPECT_EQ(crew(0).AK, "Aero--pastedklub");
    EXPECT_TRUE(dialogs.messages.empty()) << "a cut text is no refusal";
}
