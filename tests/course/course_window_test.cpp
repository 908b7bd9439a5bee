/*
 * Drives the course editing window and the route preview dialog against a Competition holding the
 * seven-row small route 1. Message boxes are recorded by ScriptedDialogs, which also supplies
 * queued yes/no answers. Each fixture points the competition's directory at a temporary folder, so
 * files written when a window closes land there. Tests move the cursor with moveTo, type through
 * key events or call setData on the window's TableModel. They then read c.trat, whose row indexes
 * are reached from grid rows through tableRow. Modal dialogs are driven by zero-delay timers that
 * find the visible RoutePreviewDialog among the top-level widgets.
 */
#include "windows/course/course_window.h"
#include "windows/course/route_preview_dialog.h"

#include "course/landing_rows.h"
#include "data/routes.h"
#include "data/competition_store.h"
#include "data/table_file.h"

#include "course_rows.h"
#include "grid_width_check.h"
#include "models/table_model.h"
#include "support/gtest_qt.h"

#include "qt_app.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace rd;

namespace {

class CourseWindowTest : public ::testing::Test {
protected:
    // Creates the QApplication once for the whole suite; the widgets below need one.
    static void SetUpTestSuite() { testApplication(); }

    void SetUp() override
    {
        // The trailing slash matters because file names are appended to dir directly, as in
        // "7TratR.dat".
        c.dir = tmp.path() + QLatin1Char('/');
        addSmallRoute(c, 1);
        // GCisEt is set to 1, the route the rows were just added under.
        c.settings.GCisEt = 1;
    }

    // Built afresh for each window from the fixture's members, with a default EvaluatorProgram.
    CourseContext context() { return {c, dialogs, EvaluatorProgram{}, state}; }

    QTemporaryDir tmp;
    Competition c;
    ScriptedDialogs dialogs;
    CourseState state;
    WindowGeometry geometry;
};

} // namespace

TEST_F(CourseWindowTest, NewTpIsNamedFromItsLegAndTheCursorMovesOn)
{
    CourseContext ctx = context();
    CourseWindow window(ctx, geometry, CourseWindow::Page::Coordinates);
    window.insertRow();
    const int gridRow = window.grid()->currentIndex().row();
    TableModel* model = window.model();
    // Column 0 takes the leg and column 1 the place type. Leg 7 with type 4 should give the name
    // TP 07, padded to two digits.
    ASSERT_TRUE(model->setData(model->index(gridRow, 0), 7, Qt::EditRole));
    ASSERT_TRUE(model->setData(model->index(gridRow, 1), 4, Qt::EditRole));
    window.moveTo(gridRow, 1);
    // The place-type hints show while the cursor stays in the place-type column.
    EXPECT_TRUE(window.placeTypeHints()->isVisibleTo(&window));
    // Leaving the place-type column is what names the point. processEvents lets any queued
    // reaction finish before the checks.
    window.moveTo(gridRow, 2);
    QApplication::processEvents();
    EXPECT_EQ(c.trat[model->tableRow(gridRow)].Misto, QStringLiteral("TP 07"));
    EXPECT_EQ(window.grid()->currentIndex().column(), 3) << "moved on to the latitude";
    EXPECT_FALSE(window.placeTypeHints()->isVisibleTo(&window));
    EXPECT_TRUE(c.trat[model->tableRow(gridRow)].MerenyCP);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(QLatin1Char('|'));
}

TEST_F(CourseWindowTest, RefusedPlaceTypeIsClearedForReentry)
{
    const struct {
        int placeType;
        bool twoLandings;
        const char* message;
    } cases[] = {
        {3, false, "It is not valid value in RallyDesk!"},
        {6, false, "If two landings are not allowed, this place type cannot be specified for iFP and iSP."},
        {0, false, "Input the correct number in the 'Place type'!"},
        {6, true, nullptr},
    };
    for (const auto& k : cases) {
        c.settings.GDvePrist = k.twoLandings;
        dialogs.messages.clear();
        CourseContext ctx = context();
        CourseWindow window(ctx, geometry, CourseWindow::Page::Coordinates);
        TableModel* model = window.model();
        window.moveTo(3, 1);
        // setData may refuse place type 0 itself. The check run on leaving the column must still
        // raise its message.
        ASSERT_TRUE(model->setData(model->index(3, 1), k.placeType, Qt::EditRole) || k.placeType == 0);
        window.moveTo(3, 2);
        if (k.message) {
            EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(k.message)}) << k.placeType;
            EXPECT_EQ(window.grid()->currentIndex().column(), 1);
            // A refused place type is cleared to 0, and the cursor returns to its column for a new
            // entry.
            EXPECT_EQ(c.trat[model->tableRow(3)].CisMi, 0);
            EXPECT_TRUE(window.placeTypeHints()->isVisibleTo(&window)) << "the hints show again";
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        // Restores type 4 on row 3, so each case starts from the same TP row.
        c.trat.setComputed(model->tableRow(3), cdsTrat::CisMi, 4);
    }
}

TEST_F(CourseWindowTest, MapPageKeepsComputedColumnsAndRowsFixed)
{
    CourseContext ctx = context();
    CourseWindow window(ctx, geometry, CourseWindow::Page::Map);
    TableModel* model = window.model();
    // The Map page hides both T/O rows: seven table rows show as five.
    EXPECT_EQ(model->rowCount(), 5) << "T/O rows hidden";
    const int mapDistance = model->columnOf(cdsTrat::DelkaUsMap);
    // Row 0 holds the SP, whose map distance is not editable; the TP on row 1 has an editable one.
    // The computed distance DelkaUs is never editable.
    EXPECT_FALSE(model->flags(model->index(0, mapDistance)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(1, mapDistance)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(1, model->columnOf(cdsTrat::DelkaUs))) & Qt::ItemIsEditable);
    EXPECT_TRUE(c.isShowing(ShowingWindow::CourseMapGrid));
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(window.grid(), &insert);
    // Insert on the Map page must add no row; the table keeps its seven.
    EXPECT_EQ(c.trat.rowCount(), 7);
}

TEST_F(CourseWindowTest, WithoutEvaluatorTheWindowDoesNotOpen)
{
    CourseContext ctx = context();
    EXPECT_FALSE(openCourseWindow(ctx, geometry, CourseWindow::Page::Coordinates, nullptr));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("The file gateeval missing.\n\nThe route cannot be calculated.")});
}

TEST_F(CourseWindowTest, EmptyRouteAfterConfirmation)
{
    addSmallRoute(c, 2);
    for (bool yes : {false, true}) {
        // Queues the answer the confirmation will get: first refuse, then accept.
        dialogs.answers.push_back(yes);
        CourseContext ctx = context();
        CourseWindow window(ctx, geometry, CourseWindow::Page::Coordinates);
        auto* note = window.findChild<QLabel*>("emptyNote");
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isHidden());
        window.emptyRoute();
        EXPECT_EQ(c.courseRowsOf(1).size(), yes ? 0u : 7u);
        EXPECT_EQ(note->isHidden(), !yes) << "an emptied route says what to do first";
        // Emptying route 1 must leave route 2's seven rows alone.
        EXPECT_EQ(c.courseRowsOf(2).size(), 7u);
    }
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Really empty route?")));
}

namespace {

void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &down);
    // Processes events after the key, so queued reactions run before the next check.
    QApplication::processEvents();
}

// The widget that takes typing: the open cell editor, else the grid.
QWidget* typingTarget(QTableView* grid)
{
    // indexWidget also returns an open delegate editor, so this finds the cell being edited.
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    return editor ? editor : grid;
}

void type(QTableView* grid, const QString& text)
{
    // When an editor is already open, its text is set directly.
    if (auto* line = qobject_cast<QLineEdit*>(typingTarget(grid))) {
        line->setText(text);
    } else {
        // Typing on the grid opens the cell's editor with the key.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(grid, &key);
        QApplication::processEvents();
    }
    // Return goes to whichever widget now takes typing, usually the editor the text just opened.
    press(typingTarget(grid), Qt::Key_Return);
}

} // namespace

TEST_F(CourseWindowTest, TypedPointKeepsItsNameAndClosingTheWindowReadsNoStaleRow)
{
    // With tables open, closing the window writes the table files into the temporary directory.
    c.tablesOpen = true;
    CourseContext ctx = context();
    {
        ImportingCourse importing(c);
        ScriptedDialogs quiet;
        completeLandingRows(c, 1, quiet); // the route has its landing rows
    }
    CourseWindow window(ctx, geometry, CourseWindow::Page::Coordinates);
    window.show();
    QApplication::processEvents();
    EXPECT_NE(window.grid()->indexWidget(window.grid()->currentIndex()), nullptr) << "the first cell is in edit mode";

    // "+", leg 9, Enter, place type 4, Enter: the name follows, the cursor moves on.
    window.insertRow();
    QApplication::processEvents();
    const int gridRow = window.grid()->currentIndex().row();
    const int tableRow = window.model()->tableRow(gridRow);
    // The new row starts in its leg column. Each type() call commits with Return and the cursor
    // moves on to the place type.
    type(window.grid(), QStringLiteral("9"));
    type(window.grid(), QStringLiteral("4"));
    QApplication::processEvents();
    EXPECT_EQ(c.trat[tableRow].Misto, QStringLiteral("TP 09"));
    press(typingTarget(window.grid()), Qt::Key_Escape); // leaves the latitude editor unchanged
    window.moveTo(0, 0);
    EXPECT_EQ(c.trat[tableRow].Misto, QStringLiteral("TP 09")) << "no editor wrote an old name back";

    // Closing computes the route, which replaces the landing rows while the grid shows.
    window.done(QDialog::Accepted);
    TableModel* model = window.model();
    // Asks every cell for its display text after closing has replaced the landing rows. The model
    // must not reach table rows that no longer exist.
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            model->data(model->index(row, column), Qt::DisplayRole);
    Competition saved;
    QString error;
    // The written table must hold as many route 1 rows as memory does, so closing saved the
    // recomputed route.
    ASSERT_TRUE(readTableFile(c.dir + QStringLiteral("7TratR.dat"), saved.trat, &error)) << error.toStdString();
    EXPECT_EQ(saved.courseRowsOf(1).size(), c.courseRowsOf(1).size());
    EXPECT_TRUE(QFileInfo::exists(c.dir + QStringLiteral("7GR.dat")));
}

TEST_F(CourseWindowTest, LeavingRulesBelongToMovingAlongTheRow)
{
    CourseContext ctx = context();
    CourseWindow window(ctx, geometry, CourseWindow::Page::Coordinates);
    TableModel* model = window.model();
    const int longitude = model->columnOf(cdsTrat::Long);
    // Row 0 is a T/O row. Leaving it along the row would apply the T/O defaults, so this value
    // shows whether they ran.
    c.trat.setComputed(model->tableRow(0), cdsTrat::VyskaTP, 500);
    window.moveTo(0, longitude);
    window.moveTo(1, longitude); // down, out of a T/O row's longitude
    EXPECT_EQ(c.trat[model->tableRow(0)].VyskaTP, 500) << "no T/O defaults";
    EXPECT_EQ(window.grid()->currentIndex(), model->index(1, longitude)) << "no jump along the old row";
    window.moveTo(1, longitude + 1); // along the row: the defaults apply and the cursor jumps on
    // Moving right from row 1's longitude makes the cursor jump eight columns past the longitude.
    EXPECT_EQ(window.grid()->currentIndex().column(), longitude + 8);
}

TEST_F(CourseWindowTest, InsertAndControlDeleteWorkOnTheCoordinatesGrid)
{
    CourseContext ctx = context();
    CourseWindow window(ctx, geometry, CourseWindow::Page::Coordinates);
    press(window.grid(), Qt::Key_Insert);
    EXPECT_EQ(c.trat.rowCount(), 8);
    // The answer is queued before the key, so the confirmation that Ctrl+Delete raises is
    // accepted.
    dialogs.answers.push_back(true);
    press(window.grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(c.trat.rowCount(), 7);
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Delete record?")));
}

// A refused value, however the cell is left: the window lives on, the cell
// keeps its value, the focus and its editor with the typed text; the reason
// names the column once and no editor is committed twice.
TEST_F(CourseWindowTest, ARefusedValueKeepsItsCellAndItsEditor)
{
    struct Case {
        CourseWindow::Page page;
        int row;
        const void* field;
        const char* typed;
        const char* caption;
    };
    const Case cases[] = {
        {CourseWindow::Page::Coordinates, 3, &cdsTrat::Latit, "5O.1", "Latitude"},
        {CourseWindow::Page::Coordinates, 4, &cdsTrat::LongKruz, "abc", "Arc centr. longit."},
        {CourseWindow::Page::Coordinates, 3, &cdsTrat::VyskaTP, "12x", "TP Altitude"},
        {CourseWindow::Page::Map, 1, &cdsTrat::DelkaUsMap, "12x", "Distance from the map"},
        {CourseWindow::Page::Map, 2, &cdsTrat::TUZMap, "x", "True track from the map"},
    };
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up};
    // Static, because qInstallMessageHandler takes a plain function pointer, so the lambda cannot
    // capture.
    static QStringList* caught = nullptr;
    QStringList editorWarnings;
    caught = &editorWarnings;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (m.contains(QLatin1String("commitData")))
                *caught << m;
        });
    for (const Case& k : cases) {
        for (const Qt::Key key : keys) {
            SCOPED_TRACE(std::string(k.caption) + " + key " + std::to_string(int(key)));
            dialogs.messages.clear();
            CourseContext ctx = context();
            CourseWindow window(ctx, geometry, k.page);
            window.show();
            window.activateWindow();
            // The window must be active, since every key below goes to QApplication::focusWidget.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            TableModel* model = window.model();
            // Cases name their field by the address of its cdsTrat member, which columnOfField
            // maps to a grid column.
            const int column = model->columnOfField(k.field);
            ASSERT_GE(column, 0);
            const QModelIndex cell = model->index(k.row, column);
            ASSERT_TRUE(model->flags(cell) & Qt::ItemIsEditable);
            window.moveTo(k.row, column);
            const QString before = model->displayText(k.row, column);
            const QString typed = QString::fromLatin1(k.typed);
            // The first character may open an editor, so the focus widget is looked up again for
            // the rest.
            QTest::keyClicks(QApplication::focusWidget(), typed.left(1)); // may open the editor
            QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
            // Enter comes from the keypad and only reaches the editor with KeypadModifier.
            QTest::keyClick(QApplication::focusWidget(), key,
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QApplication::processEvents();
            EXPECT_EQ(model->displayText(k.row, column), before);
            EXPECT_EQ(window.grid()->currentIndex(), cell);
            const QStringList warnings = dialogs.texts(ScriptedDialogs::Kind::Warning);
            // Exactly one warning per refusal, whichever key left the cell.
            ASSERT_EQ(warnings.size(), 1) << dialogs.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(warnings[0].contains(QStringLiteral("'%1'").arg(QLatin1String(k.caption))))
                << warnings[0].toStdString();
            auto* editor = qobject_cast<QLineEdit*>(window.grid()->indexWidget(cell));
            ASSERT_TRUE(editor) << "the editor opens again with what was typed";
            EXPECT_EQ(editor->text(), typed);
            EXPECT_EQ(QApplication::focusWidget(), editor);
            // Escape drops the editor. The stored value must still be the old one.
            QTest::keyClick(editor, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_EQ(model->displayText(k.row, column), before);
        }
    }
    // Restores the previous handler before the final check, so later output is handled as before.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(editorWarnings.isEmpty()) << editorWarnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CourseWindowTest, EveryColumnShowsAFieldSizeValueUnclippedOnASmallScreen)
{
    // A small laptop screen; the window is clipped to it before the columns are measured.
    const QSize screen(1366, 768);
    for (const CourseWindow::Page page : {CourseWindow::Page::Coordinates, CourseWindow::Page::Map}) {
        SCOPED_TRACE(int(page));
        CourseContext ctx = context();
        CourseWindow window(ctx, geometry, page);
        window.show();
        window.resize(window.size().boundedTo(screen));
        QApplication::processEvents();
        EXPECT_LE(window.width(), screen.width()) << "the window fits the screen";
        expectColumnsUnclipped(window.grid());
    }
}

TEST_F(CourseWindowTest, RoutePreviewStoresTheRowsAsTheOrganiserCompletedThem)
{
    // One T/O and an unnamed turn point: the preview asks for both.
    const QByteArray file =
        "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
        "<Placemark><name>T/O</name><Point><coordinates>15.1,49.8,0</coordinates></Point></Placemark>"
        "<Placemark><name>SP</name><Point><coordinates>15.15,49.85,0</coordinates></Point></Placemark>"
        "<Placemark><name>Mill</name><Point><coordinates>15.3,49.95,0</coordinates></Point></Placemark>"
        "<Placemark><name>TP 2</name><Point><coordinates>15.4,49.9,0</coordinates></Point></Placemark>"
        "<Placemark><name>FP</name><Point><coordinates>15.05,49.82,0</coordinates></Point></Placemark>"
        "</Document></kml>";
    const QString path = tmp.filePath(QStringLiteral("plan.kml"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    QString checkBefore, checkAfter;
    bool okBefore = true;
    // importRouteFileWithPreview blocks in the dialog. This timer fires once its event loop runs,
    // finds the dialog and drives it.
    QTimer::singleShot(0, [&] {
        RoutePreviewDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<RoutePreviewDialog*>(w); d && d->isVisible())
                dialog = d;
        ASSERT_NE(dialog, nullptr);
        checkBefore = dialog->checkLabel()->text();
        okBefore = dialog->okButton()->isEnabled();
        // Grid row 2 is the third placemark, Mill, shown as "Row 3" in the check text.
        dialog->kindBox(2)->setCurrentIndex(dialog->kindBox(2)->findText(QStringLiteral("TP")));
        dialog->grid()->item(2, RoutePreviewDialog::MaxAltitude)->setData(Qt::EditRole, 2500);
        // Row 3 is TP 2; unchecking its time check must come out as MerenyCP false.
        dialog->grid()->item(3, RoutePreviewDialog::TimeCheck)->setCheckState(Qt::Unchecked);
        // A runway heading of 270 places the second T/O to the west of the first.
        dialog->runwayHeading()->setValue(270);
        dialog->secondTakeOffButton()->click();
        checkAfter = dialog->checkLabel()->text();
        dialog->okButton()->click();
    });
    CourseContext ctx = context();
    ASSERT_TRUE(importRouteFileWithPreview(ctx, path, 1, nullptr));
    EXPECT_EQ(checkBefore, QStringLiteral("Route check: Row 3 (Mill): choose its kind."));
    EXPECT_FALSE(okBefore);
    EXPECT_EQ(checkAfter, QStringLiteral("Route check: OK."));

    std::vector<CourseRecord> stored;
    // Landing rows are filtered out, leaving only the points the organiser confirmed.
    for (int row : c.courseRowsOf(1))
        if (c.trat[row].CisMi != kLandingPoint)
            stored.push_back(c.trat[row]);
    // Five placemarks plus the second T/O make six, replacing the small route's seven rows.
    ASSERT_EQ(stored.size(), 6u) << "the small route was replaced";
    EXPECT_EQ(stored[1].CisMi, kTakeOff);
    EXPECT_LT(stored[1].Long, 15.1) << "west of the first T/O";
    EXPECT_EQ(stored[3].CisMi, kTurnPoint);
    EXPECT_EQ(stored[3].Misto, QStringLiteral("Mill"));
    EXPECT_EQ(stored[3].ZadanaVyskaMax, 2500);
    EXPECT_FALSE(stored[4].MerenyCP);
    // The FP follows the two turn points, so its leg is 3.
    EXPECT_EQ(stored[5].CisUs, 3);
}

TEST_F(CourseWindowTest, CancelledRoutePreviewStoresNothing)
{
    const QString path = tmp.filePath(QStringLiteral("plan.gpx"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<gpx><wpt lat=\"49.8\" lon=\"15.1\"><name>SP</name></wpt></gpx>");
    out.close();
    const std::size_t before = c.courseRowsOf(1).size();
    // Rejects the preview as soon as it shows. Rejecting must store nothing and make the import
    // return false.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<RoutePreviewDialog*>(w); d && d->isVisible())
                d->reject();
    });
    CourseContext ctx = context();
    EXPECT_FALSE(importRouteFileWithPreview(ctx, path, 1, nullptr));
    EXPECT_EQ(c.courseRowsOf(1).size(), before);
}
