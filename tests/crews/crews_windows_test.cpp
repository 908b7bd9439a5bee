// The crew windows driven headless as a user would.
#include "windows/crews/competitors_window.h"
#include "windows/crews/crew_import_dialog.h"
#include "windows/crews/flight_plan_window.h"
#include "windows/crews/group_correction_window.h"
#include "windows/crews/starting_list_window.h"
#include "windows/crews/wind_window.h"
#include "workflows/crew_workflows.h"

#include "common/codepage.h"
#include "crews_fixture.h"
#include "models/table_model.h"

#include "qt_app.h"
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using namespace rd;

namespace {

// The test application is created once per suite, before any window. GCisEt selects route 1.
class CrewWindows : public CrewsFixture {
public:
    static void SetUpTestSuite() { testApplication(); }
    void SetUp() override
    {
        CrewsFixture::SetUp();
        c.settings.GCisEt = 1;
    }
    // Bundles the competition, the scripted dialogs, a default evaluator program and the shared
    // course state for the course windows.
    CourseContext context() { return {c, dialogs, EvaluatorProgram{}, state}; }
    // sendEvent delivers the key press synchronously, so its effect can be checked on the next
    // line without an event loop.
    void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
    }

    CourseState state;
    WindowGeometry geometry;
};

} // namespace

// Abel's TAS of 0 leaves him out of the count. After the inserted crew gets a TAS of 120 in column
// 4, the count becomes 3. Sorting by name only changes the view: after close, crew(1) is still
// Abel, a reserve.
TEST_F(CrewWindows, CompetitorsCountSortAndCleanUpOnClose)
{
    addCrew("Zed", "OK-Z", 100);
    addCrew("Abel", "OK-A", 0);
    addCrew("Mia", "OK-M", 90);
    CompetitorsWindow window(c, dialogs, geometry);
    EXPECT_EQ(window.countLabel()->text(), "2");
    window.setOrder(reports::CompetitorOrder::Name);
    EXPECT_EQ(window.model()->displayText(0, 0), "Abel");
    window.insertCrew();
    window.model()->setData(window.model()->index(window.grid()->currentIndex().row(), 4), 120, Qt::EditRole);
    EXPECT_EQ(window.countLabel()->text(), "3");
    window.accept();
    // The new crew had no name, team, type or registration: gone.
    EXPECT_EQ(c.jm.rowCount(), 3);
    EXPECT_EQ(crew(1).PorStN[0], 0); // a reserve holds no starting number
    EXPECT_TRUE(QFileInfo::exists(c.dir + "7NamesR.dat"));
}

// Down on any row but the last only moves the cursor. Down on the last row appends a crew and
// moves onto it, and Insert appends another. Closing removes both empty rows again.
TEST_F(CrewWindows, CompetitorsInsertAndDownOnTheLastRowAddACrew)
{
    addCrew("A", "OK-A", 100);
    addCrew("B", "OK-B", 90);
    CompetitorsWindow window(c, dialogs, geometry);
    QTableView* grid = window.grid();
    grid->setCurrentIndex(window.model()->index(0, 1));
    press(grid, Qt::Key_Down); // not the last row: moves only
    EXPECT_EQ(c.jm.rowCount(), 2);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    press(grid, Qt::Key_Down);
    ASSERT_EQ(c.jm.rowCount(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    press(grid, Qt::Key_Insert);
    EXPECT_EQ(c.jm.rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    window.accept(); // the empty rows go
    EXPECT_EQ(c.jm.rowCount(), 2);
}

// The crew file is written in Windows-1250 with a header. The zero-delay timer runs once the modal
// preview's own event loop is running, then records the preview and chooses Replace. The one
// scripted yes answers the question about deleting "Old".
TEST_F(CrewWindows, CompetitorsImportPreviewsTheFileAndReplaces)
{
    addCrew("Old", "OK-O", 100);
    const QString path = tmp.path() + "/crews.csv";
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(toWindows1250(QStringLiteral("Pilot / Navigator,Registration,TAS\r\nŠimůnek / Král,OK-S,95\r\n"
                                           "Novák / Dvořák,OK-N,100\r\n")));
    out.close();
    CompetitorsWindow window(c, dialogs, geometry);
    int previewRows = -1;
    QString summary;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<CrewImportDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(preview);
        previewRows = preview->preview()->rowCount();
        summary = preview->summary()->text();
        preview->replaceButton()->click();
        preview->accept();
    });
    dialogs.answers = {true}; // yes, "Old" goes
    ASSERT_TRUE(window.importCrewFile(path)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(previewRows, 2);
    EXPECT_TRUE(summary.contains("Windows-1250")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Name: column 1 \"Pilot / Navigator\"")) << summary.toStdString();
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Question).join(' ').contains("Old (OK-O)"));
    EXPECT_EQ(window.model()->rowCount(), 2);
    EXPECT_EQ(c.jm[0].Jmeno, QStringLiteral("Šimůnek / Král"));
    EXPECT_EQ(window.countLabel()->text(), "2");
}

// With no wind groups for the route, the note asks for a starting list. The inner scope closes the
// first window before a group row is added and a second window is opened.
TEST_F(CrewWindows, WindWithoutAStartingListSaysToMakeOneFirst)
{
    addCrew("A", "OK-A", 100);
    {
        WindWindow window(c, dialogs, 1);
        auto* note = window.findChild<QLabel*>("emptyNote");
        ASSERT_NE(note, nullptr);
        EXPECT_FALSE(note->isHidden());
        EXPECT_TRUE(note->text().contains("Make the starting list first")) << note->text().toStdString();
    }
    c.vitr.setComputed(c.vitr.insertRow().row, cdsVitr::Skp, 1); // as the starting list makes its groups
    WindWindow withGroups(c, dialogs, 1);
    EXPECT_TRUE(withGroups.findChild<QLabel*>("emptyNote")->isHidden());
}

// Insert adds no wind group. A direction of 400 is refused, and the refusal names the field. On
// accept, the accepted wind of group 2 goes to route 1 of group 2's crew only, marks the timetable
// stale and writes the wind file.
TEST_F(CrewWindows, WindTakesNoNewGroupsAndGoesToTheCrewsOfItsGroup)
{
    const int first = addCrew("A", "OK-A", 100);
    const int second = addCrew("B", "OK-B", 100);
    c.jm.setComputed(first, cdsJm::SkupN(1), 1);
    c.jm.setComputed(second, cdsJm::SkupN(1), 2);
    for (int group : {1, 2}) {
        const int row = c.vitr.insertRow().row;
        c.vitr.setComputed(row, cdsVitr::Skp, group);
    }
    c.clearStale(Stale::Wind, 1);
    {
        WindWindow window(c, dialogs, 1);
        ASSERT_EQ(window.model()->rowCount(), 2);
        press(window.grid(), Qt::Key_Insert);
        EXPECT_EQ(window.model()->rowCount(), 2);
        EXPECT_FALSE(window.model()->setData(window.model()->index(1, 1), 400, Qt::EditRole));
        EXPECT_TRUE(window.model()->refusal().contains("'Wind Direction'")) << window.model()->refusal().toStdString();
        ASSERT_TRUE(window.model()->setData(window.model()->index(1, 1), 240, Qt::EditRole));
        ASSERT_TRUE(window.model()->setData(window.model()->index(1, 2), 25, Qt::EditRole));
        window.accept();
    }
    EXPECT_EQ(crew(second).SmerVN[0], 240);
    EXPECT_EQ(crew(second).SilaVN[0], 25);
    EXPECT_EQ(crew(first).SmerVN[0], 0);
    EXPECT_TRUE(c.isStale(Stale::Timetable, 1));
    EXPECT_TRUE(QFileInfo::exists(c.dir + "7VitrR.dat"));
}

// Changing the interval picker writes the setting at once. After calculate, with the group
// starting at 9:00, the second crew row starts one 3-minute interval later. The time-after-FP
// picker reaches the crews immediately. Closing writes the competitor text file with two-digit
// numbers, ASCII-only names and CRLF line ends.
TEST_F(CrewWindows, StartingListPickersCalculationAndClose)
{
    addCrew(QString::fromUtf8("Řezníček"), "OK-A", 120);
    addCrew("Bond", "OK-B", 100);
    addRouteOfLegs(1, {{20.0, 90}, {10.0, 180}});
    auto ctx = context();
    {
        StartingListWindow window(ctx, geometry, StartingListWindow::Mode::Automatic);
        window.picker(RouteConstant::Interval)->setTime(QTime(0, 3));
        EXPECT_DOUBLE_EQ(c.settings.GIntSt[0], 3 * kOneMinute);
        c.vitr.setComputed(windRowsOf(c, 1).front(), cdsVitr::CasStSkp, hm(9, 0));
        window.calculate();
        EXPECT_EQ(window.crewModel()->displayText(1, 1), "9:03:00");
        window.picker(RouteConstant::TimeAfterFp)->setTime(QTime(0, 25));
        EXPECT_DOUBLE_EQ(crew(0).CasDoLNDN[0], 25 * kOneMinute); // at once, through the wind
        window.accept();
    }
    QFile list(c.dir + "!Competitors.txt");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), "01_Reznicek\r\n02_Bond\r\n");
    EXPECT_EQ(c.routeCrews(1)[1].Jmeno, "Bond");
}

// Three crews on one aircraft make three groups. calculate opens the group-correction dialog
// modally, so a repeating timer accepts any modal dialog until calculate returns.
TEST_F(CrewWindows, StartingListWindGridShowsTheCalculatedGroupsInOrder)
{
    // Three uses of one aircraft make three groups.
    for (const char* name : {"A", "B", "C"})
        addCrew(name, "OK-A", 100);
    addRouteOfLegs(1, {{20.0, 90}, {10.0, 180}});
    auto ctx = context();
    StartingListWindow window(ctx, geometry, StartingListWindow::Mode::Automatic);
    // The group-correction dialog asks about the shared aircraft: accept it as it stands.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    closer.start(10);
    window.calculate();
    closer.stop();
    const QAbstractItemModel* wind = window.windGrid()->model();
    ASSERT_EQ(wind->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(wind->index(row, 0).data().toInt(), row + 1) << row;
}

// The (group, TAS) pairs (1,120), (1,120), (1,100) and (2,120) give three distinct rows. Printing
// with no TAS ticked is refused with a message.
TEST_F(CrewWindows, ZeroTimePlansListOneRowPerGroupAndAirspeed)
{
    const std::pair<int, int> crews[] = {{1, 120}, {1, 120}, {1, 100}, {2, 120}};
    int number = 0;
    for (const auto& [group, tas] : crews) {
        const int row = addCrew(QStringLiteral("C%1").arg(number), QStringLiteral("OK-%1").arg(number), tas);
        c.jm.setComputed(row, cdsJm::SkupN(1), group);
        c.jm.setComputed(row, cdsJm::PorStN(1), ++number);
    }
    addRouteOfLegs(1, {{20.0, 90}, {10.0, 90}});
    c.clearStale(Stale::Timetable, 1);
    auto ctx = context();
    NoProgress progress;
    ASSERT_EQ(flightPlanRows(ctx, 1, reports::FlightPlanKind::ZeroTime, progress).size(), 3u);
    FlightPlanWindow window(ctx, progress, reports::FlightPlanKind::ZeroTime, false, nullptr);
    EXPECT_EQ(window.model()->rowCount(), 3);
    EXPECT_FALSE(window.printPlans(true));
    EXPECT_EQ(dialogs.texts().back(), "Select one or more TAS!");
}

// The window must be shown and exposed so that visualRect gives real cell positions for the mouse
// clicks. A click on row 1 then a Shift-click on row 3 ticks 1 to 3, a plain click on row 2
// unticks it, and Ctrl+A ticks all five.
TEST_F(CrewWindows, PlansTakeShiftClickRangesAndCtrlAAndStayOpenAfterAPreview)
{
    for (int number = 1; number <= 5; ++number) {
        const int row = addCrew(QStringLiteral("C%1").arg(number), QStringLiteral("OK-%1").arg(number), 100);
        c.jm.setComputed(row, cdsJm::SkupN(1), 1);
        c.jm.setComputed(row, cdsJm::PorStN(1), number);
        c.jm.setComputed(row, cdsJm::CasStN(1), hm(9, number));
    }
    addRouteOfLegs(1, {{20.0, 90}, {10.0, 90}});
    c.clearStale(Stale::Timetable, 1);
    auto ctx = context();
    NoProgress progress;
    FlightPlanWindow window(ctx, progress, reports::FlightPlanKind::RealTime, false, nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTableView* grid = window.grid();
    const auto click = [&](int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QRect cell = grid->visualRect(window.model()->index(row, 3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    click(1);
    click(3, Qt::ShiftModifier);
    EXPECT_EQ(window.selectedCrews().size(), 3u);
    click(2); // a plain click still unticks one row
    EXPECT_EQ(window.selectedCrews().size(), 2u);
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.selectedCrews().size(), 5u);

    bool previewShown = false;
    // Any modal widget other than the plan window is taken as the preview and closed. After that
    // the window stays open with its ticks kept.
    QTimer::singleShot(0, [&] {
        if (QWidget* preview = QApplication::activeModalWidget(); preview && preview != &window) {
            previewShown = true;
            preview->close();
        }
    });
    EXPECT_TRUE(window.printPlans(true)) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.selectedCrews().size(), 5u);
}

// Two start-order rows with at most 2 groups, and the grid cannot append rows. Group 3 makes
// accept warn once and keep the dialog open. Groups 2 and 1 are within range, so accept closes it.
TEST_F(CrewWindows, GroupCorrectionTakesGroupsWithinTheCalculatedOnes)
{
    for (int k = 0; k < 2; ++k)
        c.porSt.assignComputed(c.porSt.insertComputedRow(),
                               StartOrderRecord{QStringLiteral("C%1").arg(k), {}, {}, "OK-X", 100});
    GroupCorrectionWindow dialog(c, dialogs, {0, 1}, 2);
    EXPECT_EQ(c.porSt.insertRow().row, -1); // the grid never appends
    ASSERT_TRUE(dialog.model()->setData(dialog.model()->index(0, 0), 3, Qt::EditRole));
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning).size(), 1);
    ASSERT_TRUE(dialog.model()->setData(dialog.model()->index(0, 0), 2, Qt::EditRole));
    ASSERT_TRUE(dialog.model()->setData(dialog.model()->index(1, 0), 1, Qt::EditRole));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
}
