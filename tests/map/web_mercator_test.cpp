/*
 * Checks the mapping between latitude/longitude and the unit-square world coordinates in both
 * directions, and a Viewport's zoom about a fixed pixel, its fit with a margin and its ground
 * scale.
 */
#include "map/web_mercator.h"

#include <gtest/gtest.h>

using namespace rd;
using namespace rd::map;

TEST(WebMercator, KnownTilePointsAndRoundTrip)
{
    // Tile 0/0/0 corners and the tile of Prague at zoom 10 (x 553, y 346).
    EXPECT_NEAR(worldOf({0, 0}).x(), 0.5, 1e-12);
    EXPECT_NEAR(worldOf({0, 0}).y(), 0.5, 1e-12);
    EXPECT_NEAR(worldOf({kMaxLatitude, -180}).y(), 0.0, 1e-9);
    // World coordinates times 2^10 are tile coordinates at zoom 10; truncation gives the tile
    // index.
    const QPointF prague = worldOf({50.0755, 14.4378}) * 1024;
    EXPECT_EQ(int(prague.x()), 553);
    EXPECT_EQ(int(prague.y()), 346);
    const GeoPoint back = geoOf(worldOf({49.123456, 16.654321}));
    EXPECT_NEAR(back.lat, 49.123456, 1e-9);
    EXPECT_NEAR(back.lon, 16.654321, 1e-9);
}

TEST(WebMercator, ViewportZoomKeepsTheAnchorAndFitShowsTheWhole)
{
    Viewport view(QSizeF(800, 600), worldOf({49, 16}), 10);
    const QPointF anchor(100, 450);
    const QPointF world = view.worldAt(anchor);
    // A factor of 2 must raise the zoom by exactly one level.
    view.zoomAt(anchor, 2);
    EXPECT_NEAR(view.zoom(), 11, 1e-12);
    const QPointF again = view.pixelOf(world);
    EXPECT_NEAR(again.x(), anchor.x(), 1e-6);
    EXPECT_NEAR(again.y(), anchor.y(), 1e-6);

    const QRectF box = worldBounds({{49.0, 16.0}, {49.5, 16.8}});
    // With a 20 px margin every corner must land within [20, 780] × [20, 580], allowing 0.1 px.
    view.fit(box, 20);
    for (const QPointF& corner : {box.topLeft(), box.bottomRight()}) {
        const QPointF p = view.pixelOf(corner);
        EXPECT_GE(p.x(), 19.9);
        EXPECT_LE(p.x(), 780.1);
        EXPECT_GE(p.y(), 19.9);
        EXPECT_LE(p.y(), 580.1);
    }
    // One metre per pixel is about zoom 17 at 49 degrees north.
    Viewport close(QSizeF(100, 100), worldOf({49, 16}), 17);
    // 0.783 matches 1.194 m per pixel at zoom 17 on the equator with 256-pixel tiles, times cos
    // 49° ≈ 0.656.
    EXPECT_NEAR(close.metresPerPixel(), 0.783, 0.01);
}
