// The base map under the flight map: opening MBTiles files (a 4 GB one
// included) and panning a 1280 x 800 picture over JPEG tiles.
//   QT_QPA_PLATFORM=offscreen basemap_bench DIR
// DIR is a scratch folder; it gets a map of zooms 9..14 (about 1,400 tiles)
// and a sparse 4 GB file that uses no disk.
#include "map/base_map.h"
#include "map/map_furniture.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <cstdio>

using namespace rd;
using namespace rd::map;

namespace {

// Builds one tile deterministically: the noise generator is seeded from zoom, x and y, so a
// rebuilt map gets the same bytes. Red and green follow the pixel position shifted by the tile's
// column and row, and blue is per-tile noise. For example, zoom 14, x 8948, y 5600 seeds with
// 14000042 + 9028532 + 5600 = 23034174.
QByteArray jpegTile(int zoom, int x, int y)
{
    QImage image(kTileSize, kTileSize, QImage::Format_RGB32);
    QRandomGenerator noise(quint32(zoom * 1000003 + x * 1009 + y));
    for (int row = 0; row < kTileSize; ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < kTileSize; ++column)
            line[column] = qRgb((x * 37 + column) & 0xff, (y * 53 + row) & 0xff, noise.bounded(256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded as JPEG at quality 80 into the in-memory buffer; the returned bytes become the
    // tile's blob.
    image.save(&buffer, "JPG", 80);
    return bytes;
}

bool makeMap(const QString& path, QPointF centre)
{
    // An old file is removed first, because CREATE TABLE would fail on tables that already exist.
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db,
                 "CREATE TABLE metadata (name TEXT, value TEXT);"
                 "INSERT INTO metadata VALUES ('name', 'Bench'), ('format', 'jpg');"
                 "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);"
                 "CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tiles VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
    // An area of about 40 x 40 km: 32 x 32 tiles at zoom 14.
    for (int zoom = 9; zoom <= 14; ++zoom) {
        const int n = 1 << zoom;
        // Half the width of the square of tiles: zoom 14 gives 16 (32 x 32), 13 gives 8, 12 gives
        // 4, 11 gives 2, 10 gives 1, and at zoom 9 the shift yields 0, so max lifts it to 1. That
        // is 1024 + 256 + 64 + 16 + 4 + 4 = 1368 tiles.
        const int half = std::max(1, 16 >> (14 - zoom));
        // Scaling the centre by the 2^zoom tiles of a zoom gives the tile under it at that zoom.
        const int cx = int(centre.x() * n), cy = int(centre.y() * n);
        for (int x = cx - half; x < cx + half; ++x)
            for (int y = cy - half; y < cy + half; ++y) {
                const QByteArray jpeg = jpegTile(zoom, x, y);
                sqlite3_bind_int(insert, 1, zoom);
                sqlite3_bind_int(insert, 2, x);
                // MBTiles counts tile rows from the bottom, so row y is stored as n - 1 - y.
                sqlite3_bind_int(insert, 3, n - 1 - y);
                // SQLITE_TRANSIENT makes SQLite copy the blob, because `jpeg` is destroyed at the
                // end of the iteration.
                sqlite3_bind_blob(insert, 4, jpeg.constData(), jpeg.size(), SQLITE_TRANSIENT);
                sqlite3_step(insert);
                // Reset lets the same prepared statement be bound and stepped again for the next
                // tile.
                sqlite3_reset(insert);
            }
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    // The return value depends only on sqlite3_close reporting SQLITE_OK.
    return sqlite3_close(db) == SQLITE_OK;
}

double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    const QDir dir(app.arguments().at(1));
    const QPointF centre = worldOf({49.2, 16.6});
    const QString path = dir.filePath("bench.mbtiles");
    // The map is built only when it is missing, so later runs reuse it.
    if (!QFile::exists(path) && !makeMap(path, centre))
        return 1;
    const QString huge = dir.filePath("huge.mbtiles");
    QFile::remove(huge);
    // 4 << 30 is 4,294,967,296 bytes; the copy keeps the real map's contents and is extended to
    // that size.
    if (!QFile::copy(path, huge) || !QFile::resize(huge, qint64(4) << 30))
        return 1;

    QString error;
    QElapsedTimer timer;
    timer.start();
    auto map = BaseMap::open(path, &error);
    const double openMs = msSince(timer);
    if (!map)
        return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    timer.restart();
    // The result of this second open decides whether the report says "refused" or "opened".
    const bool hugeRefused = !BaseMap::open(huge, &error);
    const double hugeMs = msSince(timer);
    QFile::remove(huge);

    // One second of panning at 60 frames: 20 px a frame across the map.
    QImage picture(1280, 800, QImage::Format_RGB32);
    // Zoom 14 is the deepest zoom the built map holds.
    Viewport view(QSizeF(1280, 800), centre, 14);
    double slowest = 0;
    timer.restart();
    for (int frame = 0; frame < 60; ++frame) {
        QElapsedTimer one;
        one.start();
        // Each frame moves the view by (20, 8) px, so 60 frames move it 1200 x 480 px.
        view.panByPixels(QPointF(20, 8));
        QPainter painter(&picture);
        paintBaseLayer(painter, map.get(), view);
        paintMapFurniture(painter, view);
        // The painter is ended before the next frame opens a new one on the same picture.
        painter.end();
        slowest = std::max(slowest, msSince(one));
    }
    const double panMs = msSince(timer);
    std::printf("open %.1f ms, 4 GB file %s in %.1f ms, 60 frames of panning %.0f ms (slowest %.1f ms), %d tiles cached\n",
                openMs, hugeRefused ? "refused" : "opened", hugeMs, panMs, slowest, map->cachedTiles());
    return 0;
}
