/*
 * Drives a real, shown MapPanel over a fake MapContent that draws nothing and only records what
 * the panel hands it: the shown flags, the focus and the number of paint calls. SetUp gives each
 * test a fresh 1000×700 panel, waits until it is exposed and fits its home view, so every test
 * starts from the route fitted. The fake's ownership moves into the panel, but the fixture keeps a
 * raw pointer so tests can read and reset its counters. The last test checks the great-circle
 * distance and its text on their own, without a panel.
 */
#include "windows/map/map_panel.h"
#include "windows/map/map_view.h"

#include "qt_app.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// The route's south-west and north-east corners; routeWorld bounds only these two points.
const GeoPoint kRouteSw{49.0, 16.0}, kRouteNe{49.3, 16.5};

// Three crews: one with a track, one whose track is far away, one without a logger file.
class FakeContent : public MapContent {
public:
    FakeContent()
    {
        // The third entry carries a reason text, which the list must show and use to disable its
        // row; the second has its flag set and is the one the list labels "outside".
        m_crews = {{1, QStringLiteral("1  Alpha"), {}, false},
                   {2, QStringLiteral("2  Bravo"), {}, true},
                   {3, QStringLiteral("3  Charlie"), QStringLiteral("no logger file"), false}};
    }
    // Fitting home and the fit button must both leave this box fully visible.
    QRectF routeWorld() const override { return map::worldBounds({kRouteSw, kRouteNe}); }
    const std::vector<MapCrewEntry>& crews() const override { return m_crews; }
    void paint(QPainter&, const map::Viewport&, const std::vector<bool>& shown,
               const std::optional<MapFocus>& focus) const override
    {
        // paint only counts and copies its arguments; the fields are mutable because paint is
        // const.
        ++paints;
        lastShown = shown;
        lastFocus = focus;
    }
    QString fixAt(const map::Viewport&, QPointF pixel, const std::vector<bool>&) const override
    {
        // Only pixels left of x = 50 have a fix, so pointing at (20, 20) fills the status line and
        // (300, 20) empties it; the shown flags are ignored.
        return pixel.x() < 50 ? QStringLiteral("10:00:05  1200 ft  95 kt") : QString();
    }
    // About a thousandth of a degree on each side, so focusing on it has to zoom far in from the
    // home view.
    QRectF focusWorld(const MapFocus&) const override { return map::worldBounds({{49.1, 16.1}, {49.101, 16.101}}); }

    // Counts paint calls since tests last set it to zero.
    mutable int paints = 0;
    mutable std::vector<bool> lastShown;
    mutable std::optional<MapFocus> lastFocus;

private:
    std::vector<MapCrewEntry> m_crews;
};

class MapPanelTest : public ::testing::Test {
protected:
    // One application for the whole suite.
    static void SetUpTestSuite() { testApplication(); }

    void SetUp() override
    {
        // The raw pointer stays valid only while panel owns the content.
        auto owned = std::make_unique<FakeContent>();
        content = owned.get();
        panel = std::make_unique<MapPanel>(std::move(owned));
        panel->resize(1000, 700);
        panel->show();
        // The view has its laid-out size only once exposed, and fitHome depends on that size.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        view()->fitHome();
    }

    MapView* view() const { return panel->view(); }
    // Converts a view pixel to world coordinates through the current viewport.
    QPointF worldAt(QPoint pixel) const { return view()->viewport().worldAt(pixel); }

    FakeContent* content = nullptr;
    std::unique_ptr<MapPanel> panel;
};

void expectNear(QPointF a, QPointF b, double tolerance)
{
    // Each coordinate is checked on its own against the same tolerance.
    EXPECT_NEAR(a.x(), b.x(), tolerance);
    EXPECT_NEAR(a.y(), b.y(), tolerance);
}

} // namespace

TEST_F(MapPanelTest, WheelZoomsAroundTheCursorAndKeysAroundTheCentre)
{
    const QPoint cursor(120, 90);
    const QPointF under = worldAt(cursor);
    const double zoom = view()->viewport().zoom();
    // One wheel notch upward: angleDelta y of +120, which must zoom in.
    QWheelEvent in(cursor, view()->mapToGlobal(cursor), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                   false);
    QApplication::sendEvent(view(), &in);
    EXPECT_GT(view()->viewport().zoom(), zoom);
    // The world point under the cursor stays under it (to a hundredth of a pixel).
    const double pixel = 1 / view()->viewport().pixelsPerWorldUnit();
    expectNear(worldAt(cursor), under, pixel / 100);

    const QPointF centre = view()->viewport().centre();
    const double zoomed = view()->viewport().zoom();
    QTest::keyClick(view(), Qt::Key_Plus);
    EXPECT_GT(view()->viewport().zoom(), zoomed);
    QTest::keyClick(view(), Qt::Key_Minus);
    // Two steps out after one step in leave the zoom below where the keys started, while the
    // centre stays put to 1e-12.
    QTest::keyClick(view(), Qt::Key_Minus);
    EXPECT_LT(view()->viewport().zoom(), zoomed);
    expectNear(view()->viewport().centre(), centre, 1e-12);

    // An arrow shows more of its side.
    struct Case {
        Qt::Key key;
        double dx, dy;
    };
    // World x grows east and y grows south, so Left must lower only x and Up must lower only y.
    for (const Case& c :
         {Case{Qt::Key_Left, -1, 0}, Case{Qt::Key_Right, 1, 0}, Case{Qt::Key_Up, 0, -1}, Case{Qt::Key_Down, 0, 1}}) {
        const QPointF before = view()->viewport().centre();
        QTest::keyClick(view(), c.key);
        const QPointF moved = view()->viewport().centre() - before;
        EXPECT_EQ(moved.x() > 0, c.dx > 0) << c.key;
        EXPECT_EQ(moved.x() < 0, c.dx < 0) << c.key;
        EXPECT_EQ(moved.y() > 0, c.dy > 0) << c.key;
        EXPECT_EQ(moved.y() < 0, c.dy < 0) << c.key;
    }
}

TEST_F(MapPanelTest, DraggingPansAndFitRouteShowsTheCourse)
{
    const QPoint from(400, 300), to(250, 380);
    const QPointF grabbed = worldAt(from);
    QTest::mousePress(view(), Qt::LeftButton, {}, from);
    // The intermediate move makes the drag a path rather than a jump; the grabbed point must end
    // within half a pixel of the release point.
    QTest::mouseMove(view(), QPoint(330, 340));
    QTest::mouseMove(view(), to);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
    // The point grabbed followed the mouse.
    expectNear(view()->viewport().pixelOf(grabbed), to, 0.5);

    // Zooming out twice first, so the fit button has something to change.
    QTest::keyClick(view(), Qt::Key_Minus);
    QTest::keyClick(view(), Qt::Key_Minus);
    panel->fitButton()->click();
    const QRectF visible = view()->viewport().visibleWorld();
    const QRectF route = content->routeWorld();
    EXPECT_TRUE(visible.contains(route));
    // ... and fills the view in one direction: not merely somewhere inside.
    EXPECT_GT(std::max(route.width() / visible.width(), route.height() / visible.height()), 0.8);

    // Showing a tiny box elsewhere, then Home must bring the whole route back into view.
    view()->showWorld(QRectF(0.1, 0.1, 0.01, 0.01));
    QTest::keyClick(view(), Qt::Key_Home);
    EXPECT_TRUE(view()->viewport().visibleWorld().contains(route));
}

TEST_F(MapPanelTest, CrewListShowsAndHidesTracks)
{
    QTreeWidget* list = panel->crewList();
    // Rows follow the content's crew order and shown() runs parallel to them.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // All crews with a track start shown; the one without a logger file cannot be ticked and says why.
    EXPECT_EQ(panel->shown(), (std::vector<bool>{true, true, false}));
    QTreeWidgetItem* absent = list->topLevelItem(2);
    EXPECT_FALSE(absent->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(absent->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(absent->text(1), QStringLiteral("no logger file"));
    EXPECT_EQ(absent->toolTip(0), QStringLiteral("no logger file"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("outside"));

    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(panel->shown(), (std::vector<bool>{false, true, false}));
    // Lets pending events run before the counter is reset, so the count below covers only the
    // explicit repaint.
    QTest::qWait(0);
    content->paints = 0;
    view()->repaint();
    EXPECT_EQ(content->paints, 1);
    EXPECT_EQ(content->lastShown, (std::vector<bool>{false, true, false}));

    // showAll(true) ticks only crews that can be ticked; the third stays false.
    panel->showAll(false);
    EXPECT_EQ(panel->shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
    panel->showAll(true);
    EXPECT_EQ(panel->shown(), (std::vector<bool>{true, true, false}));
    // Numbers 2 and 3 are asked for, but crew 3 cannot be shown, so only Bravo ends true and Alpha
    // is unticked.
    panel->showCrews({2, 3});
    EXPECT_EQ(panel->shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);

    // A focus shows its crew even when it was hidden, and zooms to it.
    panel->focusOn({0, 36005});
    EXPECT_TRUE(panel->shown()[0]);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_TRUE(view()->viewport().visibleWorld().contains(content->focusWorld({0, 36005})));
    view()->repaint();
    ASSERT_TRUE(content->lastFocus);
    EXPECT_EQ(content->lastFocus->seconds, 36005);
}

TEST_F(MapPanelTest, PointingShowsTheFixAndTheDistanceToolMeasures)
{
    QTest::mouseMove(view(), QPoint(20, 20));
    EXPECT_EQ(panel->statusLine()->text(), QStringLiteral("10:00:05  1200 ft  95 kt"));
    QTest::mouseMove(view(), QPoint(300, 20));
    EXPECT_TRUE(panel->statusLine()->text().isEmpty());

    // The distance tool: the first click sets a start and gives no value, the second gives the
    // distance, a third clears it.
    panel->distanceButton()->click();
    ASSERT_TRUE(view()->measuring());
    const QPoint a(100, 100), b(600, 400);
    QTest::mouseClick(view(), Qt::LeftButton, {}, a);
    EXPECT_FALSE(view()->measuredMetres());
    QTest::mouseClick(view(), Qt::LeftButton, {}, b);
    ASSERT_TRUE(view()->measuredMetres());
    // The expected distance between the geographic points under the two pixels, to within a metre.
    const double metres = distanceMetres(view()->viewport().geoAt(a), view()->viewport().geoAt(b));
    EXPECT_NEAR(*view()->measuredMetres(), metres, 1);
    EXPECT_TRUE(panel->statusLine()->text().contains(distanceText(metres)));
    // A third click starts again.
    QTest::mouseClick(view(), Qt::LeftButton, {}, b);
    EXPECT_FALSE(view()->measuredMetres());
    panel->distanceButton()->click();
    EXPECT_FALSE(view()->measuring());
    // Escape ends it as well, and the button follows.
    panel->distanceButton()->click();
    QTest::keyClick(view(), Qt::Key_Escape);
    EXPECT_FALSE(view()->measuring());
    EXPECT_FALSE(panel->distanceButton()->isChecked());
}

TEST(MapDistance, GreatCircleInKilometresAndNauticalMiles)
{
    // One minute of latitude is about a nautical mile.
    EXPECT_NEAR(distanceMetres({49, 16}, {49 + 1.0 / 60, 16}), 1853, 2);
    // One degree of longitude on the equator is about 111195 m, within 20 m.
    EXPECT_NEAR(distanceMetres({0, 0}, {0, 1}), 111195, 20);
    // Kilometres show three significant figures (1.85, 18.5) and nautical miles two decimals.
    EXPECT_EQ(distanceText(1852), QStringLiteral("1.85 km (1.00 NM)"));
    EXPECT_EQ(distanceText(18520), QStringLiteral("18.5 km (10.00 NM)"));
}
