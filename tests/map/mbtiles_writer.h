/*
 * Builds a small MBTiles SQLite file from solid-colour tiles and given metadata pairs, so map
 * tests can load known tiles. pngOf encodes one square tile as PNG bytes, and writeMbtiles
 * replaces any file at the path, creates the metadata table and, unless told not to, the tiles
 * table with its unique index, then inserts every pair and tile. Tile rows are flipped to the
 * south-first numbering unless a "scheme" pair says "xyz". The function reports success only if
 * every step, including closing the database, succeeded.
 */
#pragma once

// Writes small MBTiles files for tests: solid-colour tiles, metadata as given.

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include <sqlite3.h>

#include <utility>
#include <vector>

namespace testsupport {

struct SyntheticTile {
    int zoom;
    int x;
    int y; // XYZ row (north first); stored flipped unless the scheme is xyz
    QColor colour;
    // Side length in pixels of the encoded PNG.
    int size = 256;
};

inline QByteArray pngOf(const QColor& colour, int size)
{
    // RGB32 has no alpha, so the tile is fully opaque in the given colour.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// `metadata` pairs are written as given; "scheme" = "xyz" keeps rows as given.
inline bool writeMbtiles(const QString& path, const std::vector<SyntheticTile>& tiles,
                         const std::vector<std::pair<QString, QString>>& metadata = {{"name", "Test map"},
                                                                                       {"format", "png"}},
                         bool withTilesTable = true)
{
    // Removed first so sqlite3_open starts an empty database; creating the tables in an existing
    // file would fail.
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    // Any "scheme" pair with value "xyz" switches off the row flip; it is still written as
    // metadata like the others.
    bool xyz = false;
    for (const auto& [name, value] : metadata)
        xyz = xyz || (name == "scheme" && value == "xyz");
    // ok collects every step's result; later steps still run after a failure.
    bool ok = sqlite3_exec(db, "CREATE TABLE metadata (name TEXT, value TEXT);", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (withTilesTable)
        ok = ok
            && sqlite3_exec(db,
                            "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
                            "tile_data BLOB); CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);",
                            nullptr, nullptr, nullptr)
                == SQLITE_OK;
    for (const auto& [name, value] : metadata) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO metadata VALUES (?, ?)", -1, &s, nullptr);
        const QByteArray n = name.toUtf8(), v = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since n and v go out of scope at the end
        // of each iteration.
        sqlite3_bind_text(s, 1, n.constData(), n.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, v.constData(), v.size(), SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
    }
    for (const SyntheticTile& tile : tiles) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tiles VALUES (?, ?, ?, ?)", -1, &s, nullptr);
        const QByteArray png = pngOf(tile.colour, tile.size);
        sqlite3_bind_int(s, 1, tile.zoom);
        sqlite3_bind_int(s, 2, tile.x);
        // The flip maps row y to 2^zoom − 1 − y: at zoom 2 the northern row 0 is stored as 3.
        sqlite3_bind_int(s, 3, xyz ? tile.y : (1 << tile.zoom) - 1 - tile.y);
        sqlite3_bind_blob(s, 4, png.constData(), png.size(), SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
    }
    // Closing is checked as well, so a failed close turns a good run into false.
    return sqlite3_close(db) == SQLITE_OK && ok;
}

} // namespace testsupport
