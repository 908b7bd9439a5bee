#include "map/map_furniture.h"

#include "gui_app.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace rd;
using namespace rd::map;

TEST(MapFurniture, ScaleLengthsAreRoundAndFitTheRoom)
{
    const std::pair<double, double> cases[] = {{1234, 1000}, {2600, 2000}, {9999, 5000}, {5000, 5000},
                                               {7.5, 5},     {0.3, 0.2},   {1, 1},       {0, 0}};
    for (const auto& [room, length] : cases)
        EXPECT_DOUBLE_EQ(roundScaleLength(room), length) << room;
}

TEST(MapFurniture, GridSpacingFollowsTheZoom)
{
    // 800 px wide: the whole of Europe, a region, an airfield.
    EXPECT_EQ(gridStepMinutes(40, 800), 600);
    EXPECT_EQ(gridStepMinutes(1, 800), 10);
    EXPECT_EQ(gridStepMinutes(0.02, 800), 0.2);
    EXPECT_EQ(gridStepMinutes(0, 800), 0);
}

TEST(MapFurniture, PlainMapDrawsGridLinesOnRoundMinutes)
{
    ensureGuiApp();
    // Centred on 49°10'N 16°20'E at a zoom where lines fall every 5'.
    const Viewport view(QSizeF(800, 600), worldOf({49 + 10 / 60.0, 16 + 20 / 60.0}), 12);
    const double step =
        gridStepMinutes(geoOf(view.visibleWorld().bottomRight()).lon - geoOf(view.visibleWorld().topLeft()).lon, 800);
    ASSERT_EQ(step, 5);
    QImage picture(800, 600, QImage::Format_RGB32);
    QPainter painter(&picture);
    paintBaseLayer(painter, nullptr, view);
    painter.end();
    const QColor background = QColor(244, 243, 238);
    // The line through the centre in both directions, nothing just beside it.
    const QPoint centre = view.pixelOf(GeoPoint{49 + 10 / 60.0, 16 + 20 / 60.0}).toPoint();
    auto lineNear = [&](int x, int y, bool vertical) {
        for (int d = -1; d <= 1; ++d)
            if (picture.pixelColor(vertical ? x + d : x, vertical ? y : y + d) != background)
                return true;
        return false;
    };
    EXPECT_TRUE(lineNear(centre.x(), 450, true));
    EXPECT_TRUE(lineNear(600, centre.y(), false));
    EXPECT_EQ(picture.pixelColor(centre.x() + 3, 450), background);
    EXPECT_EQ(picture.pixelColor(600, centre.y() + 3), background);
    EXPECT_EQ(picture.pixelColor(centre.x() + 3, centre.y() + 3), background);
}

TEST(MapFurniture, ScaleBarLengthMatchesTheGround)
{
    ensureGuiApp();
    const Viewport view(QSizeF(800, 600), worldOf({49, 16}), 14);
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    paintMapFurniture(painter, view);
    painter.end();
    // The metre bar's baseline sits 28 px above the bottom; its length is
    // the round length on the ground.
    const double metres = roundScaleLength(160 * view.metresPerPixel());
    const int expectedEnd = 12 + int(std::lround(metres / view.metresPerPixel()));
    // Along the bar's top edge up to the gap before its label.
    auto dark = [&](int x) {
        return picture.pixelColor(x, 600 - 32).value() < 200 || picture.pixelColor(x, 600 - 33).value() < 200;
    };
    int end = 12;
    while (end < 400 && dark(end + 1))
        ++end;
    EXPECT_NEAR(end, expectedEnd, 2);
    // North arrow in the top right corner.
    EXPECT_LT(picture.pixelColor(800 - 24, 30).value(), 100);
}
