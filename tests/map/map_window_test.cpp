// The map window over a route's scene: the crew list from the crews'
// logger files, the route fitted, a fix told under the pointer.
#include "igc_fix_line.h"
#include "map/course_points.h"
#include "windows/map/map_panel.h"
#include "windows/map/map_view.h"
#include "windows/map/map_window.h"
#include "windows/map/review_window.h"

#include "common/day_time.h"
#include "data/competition_store.h"
#include "data/routes.h"
#include "map/web_mercator.h"
#include "review/review_items.h"

#include "qt_app.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace rd;

namespace {

constexpr int kRoute = 1;
constexpr int kStart = 10 * 3600; // logger clock

const test::CoursePoint kCourse[] = {
    {kStartPoint, 0, "SP", 50.0, 15.0}, {kTurnPoint, 1, "TP1", 50.1, 15.1}, {kFinishPoint, 2, "FP", 50.0, 15.2}};

class MapWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testApplication(); }

    void SetUp() override
    {
        resetToTemplate(c);
        c.dir = tmp.path() + QLatin1Char('/');
        c.settings.GDifCas = 2;
        QDir(tmp.path()).mkdir(routeWord(kRoute));
        test::storeCourse(c, kRoute, kCourse);
        // Crew 5 flew SP -> TP1 at 310 m; crew 6 has a time but no logger file.
        addCrew(5, QStringLiteral("Five"));
        addCrew(6, QStringLiteral("Six"));
        QByteArray igc = "AXXX001\r\nHFDTE010626\r\n";
        for (int s = 0; s <= 60; ++s)
            igc += test::igcFixLine(kStart + s, 50.0 + 0.1 * s / 60, 15.0 + 0.1 * s / 60, 310);
        QFile file(QDir(tmp.path()).filePath(routeWord(kRoute) + QStringLiteral("/05_five.igc")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(igc);
    }

    void addCrew(int porSt, const QString& name)
    {
        // The template holds a row for every starting number.
        auto& crews = c.routeCrews(kRoute);
        for (int row = 0; row < crews.rowCount(); ++row) {
            if (crews[row].PorSt == porSt) {
                crews.setComputed(row, cdsE::Jmeno, name);
                crews.setComputed(row, cdsE::PVR, 90);
                crews.setComputed(row, cdsE::CrewId, 100 + porSt);
            }
        }
        auto& details = c.routeDetails(kRoute);
        for (const test::CoursePoint& p : kCourse) {
            const int d = details.insertRow().row;
            details.setComputed(d, cdsED::PorSt, porSt);
            details.setComputed(d, cdsED::CisEt, kRoute);
            details.setComputed(d, cdsED::CisMi, p.place);
            details.setComputed(d, cdsED::Mi, QString::fromLatin1(p.name));
            if (p.place == kStartPoint)
                details.setComputed(d, cdsED::CasA, timeFromHms(12, 0, 0));
        }
    }

    QTemporaryDir tmp;
    Competition c;
};

} // namespace

TEST_F(MapWindowTest, ListsTheCrewsFitsTheRouteAndTellsTheFixUnderThePointer)
{
    MapWindow window(c, kRoute);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MapPanel* panel = window.panel();
    QTreeWidget* list = panel->crewList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(list->topLevelItem(0)->text(0).contains(QStringLiteral("Five")));
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    // No logger file: not tickable, and the list says why.
    QTreeWidgetItem* six = list->topLevelItem(1);
    EXPECT_FALSE(six->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(six->text(1).isEmpty());
    EXPECT_EQ(panel->shown(), (std::vector<bool>{true, false}));

    const map::Viewport& view = panel->view()->viewport();
    // The route is fitted: SP and TP1 at least are in it.
    const QRectF course = panel->content().routeWorld();
    EXPECT_TRUE(course.contains(map::worldBounds({{50.0, 15.0}, {50.1, 15.1}})));
    EXPECT_TRUE(view.visibleWorld().contains(course));

    // The 30th fix: 10:00:30 on the logger, 12:00:30 as the lists show it; 310 m = 1017 ft.
    const QPoint fix = view.pixelOf(GeoPoint{50.05, 15.05}).toPoint();
    QTest::mouseMove(panel->view(), fix);
    const QString told = panel->statusLine()->text();
    EXPECT_TRUE(told.contains(QStringLiteral("12:00:30"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("1017 ft"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("kt"))) << told.toStdString();

    // Hidden, its fixes are no longer told.
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    QTest::mouseMove(panel->view(), fix + QPoint(1, 0));
    EXPECT_TRUE(panel->statusLine()->text().isEmpty());
}

TEST_F(MapWindowTest, OpensWithTheCrewsAskedFor)
{
    MapWindow onlySix(c, kRoute, {6});
    EXPECT_EQ(onlySix.panel()->shown(), (std::vector<bool>{false, false}));
    MapWindow five(c, kRoute, {5});
    EXPECT_EQ(five.panel()->shown(), (std::vector<bool>{true, false}));
}

TEST_F(MapWindowTest, ReviewWindowMarksItemsThroughTheLogicAndShowsTheirState)
{
    ScriptedDialogs dialogs;
    ReviewWindow window(c, kRoute, dialogs);
    // Crew 5 flew, yet TP1 and FP have no time: items to review.
    const std::vector<ReviewItem> items = reviewItems(c, kRoute);
    ASSERT_FALSE(items.empty());
    ASSERT_EQ(window.grid()->rowCount(), int(items.size()));
    const int count = int(items.size());
    const auto state = [&](int row) { return window.grid()->item(row, 5)->text(); };
    const auto note = [&](int row) { return window.grid()->item(row, 6)->text(); };
    EXPECT_EQ(state(0), reviewStateName(ReviewState::Unreviewed));
    EXPECT_EQ(window.countLine()->text(), QStringLiteral("%1 items, %1 unreviewed.").arg(count));

    window.selectItem(0);
    window.confirmSelected();
    EXPECT_EQ(state(0), reviewStateName(ReviewState::Confirmed));
    EXPECT_EQ(unreviewedCount(c, kRoute), count - 1);
    EXPECT_EQ(window.countLine()->text(), QStringLiteral("%1 items, %2 unreviewed.").arg(count).arg(count - 1));

    // An overrule needs its note: a blank one marks nothing, a cancel neither.
    window.selectItem(count - 1);
    dialogs.inputs = {QStringLiteral("  "), std::nullopt, QStringLiteral("Logger clock checked")};
    window.overruleSelected();
    window.overruleSelected();
    EXPECT_EQ(state(count - 1), reviewStateName(ReviewState::Unreviewed));
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error).size(), 1);
    window.overruleSelected();
    EXPECT_EQ(state(count - 1), reviewStateName(ReviewState::Overruled));
    EXPECT_EQ(note(count - 1), QStringLiteral("Logger clock checked"));

    // The marks are the competition's: a new window shows them; a cleared one is open again.
    ReviewWindow again(c, kRoute, dialogs);
    EXPECT_EQ(again.grid()->item(0, 5)->text(), reviewStateName(ReviewState::Confirmed));
    again.selectItem(0);
    again.clearSelected();
    EXPECT_EQ(again.grid()->item(0, 5)->text(), reviewStateName(ReviewState::Unreviewed));

    // Picking an item shows its crew on the map.
    again.grid()->clearSelection();
    again.mapPanel()->showAll(false);
    again.selectItem(0);
    EXPECT_TRUE(again.mapPanel()->shown()[0]);
}

TEST_F(MapWindowTest, ABrokenBaseMapIsNamedAndTheMapShowsWithoutIt)
{
    QFile broken(QDir(tmp.path()).filePath(QStringLiteral("BaseMap.mbtiles")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a database at all");
    broken.close();
    MapWindow window(c, kRoute);
    const QString status = window.panel()->statusLine()->text();
    EXPECT_TRUE(status.contains(QStringLiteral("BaseMap.mbtiles"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("drawn without it"))) << status.toStdString();
    EXPECT_EQ(window.panel()->shown(), (std::vector<bool>{true, false}));
}
