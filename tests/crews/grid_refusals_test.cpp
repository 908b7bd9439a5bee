// A refused value typed into a grid, ended with Enter, Tab or an arrow: the
// window lives on, the cell keeps its value and its editor, the reason is
// told once with the column's caption, and no editor is committed twice.
#include "windows/crews/competitors_window.h"
#include "windows/crews/group_correction_window.h"
#include "windows/crews/starting_list_window.h"
#include "windows/crews/wind_window.h"

#include "crews_fixture.h"
#include "models/table_model.h"

#include "qt_app.h"
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace rd;

namespace {

// Every Qt message mentioning commitData is gathered here while a test runs, which is how a second
// commit of an editor would show; TearDown fails the test if any arrived.
QStringList g_editorWarnings;
// The handler in place before SetUp; catchEditorWarnings passes each message on to it, and
// TearDown puts it back.
QtMessageHandler g_previousHandler = nullptr;

void catchEditorWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("commitData")))
        g_editorWarnings << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The window owns the grid; view and model point into it and stay valid only while window lives.
struct Grid {
    std::unique_ptr<QWidget> window;
    QTableView* view = nullptr;
    TableModel* model = nullptr;
};

// One editable cell, the text it must refuse, and the caption the warning has to quote for that
// column.
struct RefusalCase {
    const char* name;
    // Builds a new window each time it is called, so no editor or warning carries over from the
    // previous way of leaving the cell.
    std::function<Grid(class GridRefusals&)> open;
    int row;
    int column;
    QString typed;
    QString caption;
};

class GridRefusals : public CrewsFixture {
public:
    static void SetUpTestSuite() { testApplication(); }
    void SetUp() override
    {
        CrewsFixture::SetUp();
        c.settings.GCisEt = 1;
        // Two crews in different groups, a wind row for each of groups 1 and 2 and two start-order
        // rows give the grids the rows the cases below edit.
        const int first = addCrew("Abel", "OK-A", 100);
        const int second = addCrew("Bond", "OK-B", 120);
        c.jm.setComputed(first, cdsJm::SkupN(1), 1);
        c.jm.setComputed(second, cdsJm::SkupN(1), 2);
        addRouteOfLegs(1, {{20.0, 90}, {10.0, 180}});
        for (int group : {1, 2}) {
            const int row = c.vitr.insertRow().row;
            c.vitr.setComputed(row, cdsVitr::Skp, group);
        }
        for (int k = 0; k < 2; ++k)
            c.porSt.assignComputed(c.porSt.insertRow().row,
                                   StartOrderRecord{QStringLiteral("C%1").arg(k), {}, {}, "OK-X", 100});
        // Cleared before the handler is installed, so only this test's warnings are counted.
        g_editorWarnings.clear();
        g_previousHandler = qInstallMessageHandler(catchEditorWarnings);
    }
    void TearDown() override
    {
        // The previous handler is put back before checking, so nothing logged later lands in the
        // list.
        qInstallMessageHandler(g_previousHandler);
        EXPECT_TRUE(g_editorWarnings.isEmpty()) << g_editorWarnings.join('\n').toStdString();
    }
    CourseState state;
    WindowGeometry geometry;
    // Declared after state, so state is constructed before the context is built from it.
    CourseContext ctx{c, dialogs, EvaluatorProgram{}, state};
};

// The typed texts are not valid for their columns, such as 9:75:00 with 75 minutes; each case is
// tried with every way of leaving the cell.
const RefusalCase kCases[] = {
    {"wind direction",
     [](GridRefusals& f) {
         auto* w = new WindWindow(f.c, f.dialogs, 1);
         return Grid{std::unique_ptr<QWidget>(w), w->grid(), w->model()};
     },
     1, 1, "400", "Wind Direction"},
    {"competitors TAS",
     [](GridRefusals& f) {
         auto* w = new CompetitorsWindow(f.c, f.dialogs, f.geometry);
         return Grid{std::unique_ptr<QWidget>(w), w->grid(), w->model()};
     },
     0, 4, "abc", "TAS"},
    {"starting-list crew take-off time",
     [](GridRefusals& f) {
         auto* w = new StartingListWindow(f.ctx, f.geometry, StartingListWindow::Mode::Automatic);
         return Grid{std::unique_ptr<QWidget>(w), w->crewGrid(), w->crewModel()};
     },
     0, 1, "09:30:009:00:00", "T/O Time"},
    {"starting-list group take-off time",
     [](GridRefusals& f) {
         auto* w = new StartingListWindow(f.ctx, f.geometry, StartingListWindow::Mode::Automatic);
         // The group grid has no model accessor, so its model is cast; a null from a mismatched
         // cast is caught by ASSERT_TRUE(grid.model).
         return Grid{std::unique_ptr<QWidget>(w), w->windGrid(), qobject_cast<TableModel*>(w->windGrid()->model())};
     },
     0, 1, "09:30:009:00:00", "T/O Time"},
    {"manual starting-list crew take-off time",
     [](GridRefusals& f) {
         auto* w = new StartingListWindow(f.ctx, f.geometry, StartingListWindow::Mode::Manual);
         return Grid{std::unique_ptr<QWidget>(w), w->crewGrid(), w->crewModel()};
     },
     1, 1, "9:75:00", "T/O Time"},
    {"group correction",
     [](GridRefusals& f) {
         auto* w = new GroupCorrectionWindow(f.c, f.dialogs, {0, 1}, 2);
         return Grid{std::unique_ptr<QWidget>(w), w->grid(), w->model()};
     },
     0, 0, "abc", "Group"},
};

} // namespace

TEST_F(GridRefusals, ARefusedValueKeepsItsCellAndItsOldValue)
{
    // How the user leaves the cell: a key in its editor, or the navigator.
    const std::pair<const char*, std::function<bool(QWidget*)>> leaves[] = {
        {"Enter",
         [](QWidget*) {
             // Keys go to whichever widget has focus: the cell's editor when one is open, else the
             // view.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             return true;
         }},
        {"keypad Enter",
         [](QWidget*) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
             return true;
         }},
        {"Tab",
         [](QWidget*) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             return true;
         }},
        {"down arrow",
         [](QWidget*) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
             return true;
         }},
        {"up arrow",
         [](QWidget*) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
             return true;
         }},
        {"navigator Next",
         [](QWidget* window) {
             // Clicks the first tool button captioned '>'; a window without one returns false and
             // that pairing is skipped.
             for (auto* button : window->findChildren<QToolButton*>())
                 if (button->text() == ">") {
                     QTest::mouseClick(button, Qt::LeftButton);
                     return true;
                 }
             return false;
         }},
    };
    for (const RefusalCase& k : kCases) {
        for (const auto& [leaveName, leave] : leaves) {
            SCOPED_TRACE(std::string(k.name) + " + " + leaveName);
            dialogs.messages.clear();
            Grid grid = k.open(*this);
            ASSERT_TRUE(grid.model);
            grid.window->show();
            grid.window->activateWindow();
            // Key clicks reach the focus widget only once the window is active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(grid.window.get()));
            const QModelIndex cell = grid.model->index(k.row, k.column);
            // A cell the model will not edit would let every check below pass without testing a
            // refusal.
            ASSERT_TRUE(grid.model->flags(cell) & Qt::ItemIsEditable);
            const QString before = grid.model->displayText(k.row, k.column);
            grid.view->setFocus();
            grid.view->setCurrentIndex(cell);
            // The grid may open the editor as the cell becomes current.
            QTest::keyClicks(QApplication::focusWidget(), k.typed.left(1));
            // The focus widget is looked up again, so the rest reaches the editor the first key
            // may have opened.
            QTest::keyClicks(QApplication::focusWidget(), k.typed.mid(1));
            if (!leave(grid.window.get()))
                continue;
            // Lets queued commits, warnings and the reopening of the editor run before the checks.
            QApplication::processEvents();

            EXPECT_EQ(grid.model->displayText(k.row, k.column), before);
            // The current cell stays put even for Tab, the arrows and Next.
            EXPECT_EQ(grid.view->currentIndex(), cell);
            const QStringList warnings = dialogs.texts(ScriptedDialogs::Kind::Warning);
            // Exactly one warning: a single leave must not report the refusal twice.
            ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
            EXPECT_TRUE(warnings[0].contains(QLatin1Char('\'') + k.caption + QLatin1Char('\'')))
                << warnings[0].toStdString();
            // The reopened editor still holds the typed text, so the user can correct it instead
            // of typing it again.
            auto* editor = qobject_cast<QLineEdit*>(grid.view->indexWidget(cell));
            ASSERT_TRUE(editor) << "the editor opens again";
            EXPECT_EQ(editor->text(), k.typed);

            // Escape gives up the typed text; the old value stays.
            QTest::keyClick(editor, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_EQ(grid.model->displayText(k.row, k.column), before);
            // Escape adds no warning of its own.
            EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning).size(), 1);
        }
    }
}

TEST_F(GridRefusals, AnAcceptedValueMovesOnWithEnter)
{
    WindWindow window(c, dialogs, 1);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTableView* grid = window.grid();
    grid->setFocus();
    grid->setCurrentIndex(window.model()->index(1, 1));
    // Typed in two parts for the same reason as above: the first key may open the editor.
    QTest::keyClicks(QApplication::focusWidget(), "2");
    QTest::keyClicks(QApplication::focusWidget(), "40");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window.model()->displayText(1, 1), "240");
    // An accepted value moves the current cell to the next column of the same row, here from (1,1)
    // to (1,2).
    EXPECT_EQ(grid->currentIndex(), window.model()->index(1, 2));
    EXPECT_TRUE(dialogs.messages.empty());
    // Enter on a cell without an editor moves on as well.
    grid->setCurrentIndex(window.model()->index(0, 1));
    // No text was typed, so no editor is open on (0,1).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), window.model()->index(0, 2));
}
