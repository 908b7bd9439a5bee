#pragma once

#include "data/owned_files.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

namespace rd::map {

// One tile of an XYZ pyramid (row 0 at the north edge, as web maps count).
struct TileKey {
    int zoom = 0;
    int x = 0;
    int y = 0;
    friend bool operator==(const TileKey&, const TileKey&) = default;
};

// An opened MBTiles file: read-only, tiles decoded lazily into a bounded
// cache so panning over the same area does not decode again. One thread at
// a time (the cache and the query are shared).
// The file is never written: SQLite opens it immutable, so it neither locks
// it nor leaves a journal beside it.
class BaseMap {
public:
    ~BaseMap();
    BaseMap(const BaseMap&) = delete;
    BaseMap& operator=(const BaseMap&) = delete;

    // nullptr and a message naming the file when it is not a usable map.
    static std::unique_ptr<BaseMap> open(const QString& path, QString* error);

    QString path() const;
    int minZoom() const;
    int maxZoom() const;
    QRectF worldBounds() const;  // world units (see web_mercator.h)
    QString description() const; // name, zooms, tile count, for the user
    QString name() const;
    qint64 tileCount() const;

    // The decoded tile, or a null image when the file holds none there (or
    // it does not decode).
    QImage tile(const TileKey& key) const;
    // Tiles decoded so far and still held (bounded).
    int cachedTiles() const;
    static constexpr int kCacheTiles = 256;

private:
    BaseMap();
    struct Data;
    std::unique_ptr<Data> d;
};

// The base map of a competition folder, if it has one.
QString baseMapPath(const QString& competitionDir);
// nullptr without a message when there is none; a broken one gives nullptr
// and *error.
std::unique_ptr<BaseMap> competitionBaseMap(const QString& competitionDir, QString* error = nullptr);

} // namespace rd::map
