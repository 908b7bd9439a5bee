/*
 * Opens an MBTiles map, an SQLite database of image tiles, read-only and serves decoded tiles by
 * zoom, column and row. open first checks the file's header page, then opens the file as immutable
 * and requires a tiles table. It reads the metadata table into a map, refuses schemes, formats,
 * projections and tile sizes it cannot draw, decodes one sample tile at the highest zoom and
 * derives world bounds from the tiles at the lowest zoom. Data owns the connection and one
 * prepared tile query reused by every tile() call. Decoded images, including empty ones for
 * missing tiles, are kept in a QCache.
 */
#include "map/base_map.h"

#include "common/atomic_file.h"
#include "map/web_mercator.h"

#include <QBuffer>
#include <QCache>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <tuple>

namespace rd::map {

namespace {

// Lets Statement finalize its statement when it leaves scope, on every early return of open.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

QString columnText(sqlite3_stmt* s, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    // Column text is NULL for an SQL NULL, giving a null QString; the byte count is asked after
    // the text so it measures that text.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(s, column)) : QString();
}

quint32 bigEndian32(const QByteArray& bytes, int at)
{
    // Reads four bytes from at as one big-endian number, the byte order of SQLite's header.
    auto byte = [&](int i) { return quint32(quint8(bytes.at(at + i))); };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

// Looks at the first page only, so a huge file answers at once: why the
// file is no SQLite database or does not hold what its header says.
QString headerProblem(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be opened (%1)").arg(file.errorString());
    // SQLite's database header is the first 100 bytes of the file.
    const QByteArray header = file.read(100);
    static const QByteArray magic("SQLite format 3\0", 16);
    if (header.size() < 100 || !header.startsWith(magic))
        return QStringLiteral("it is not an MBTiles map (not an SQLite database)");
    // Two big-endian bytes at offset 16; the value 1 stands for 65536 since that does not fit in
    // 16 bits.
    quint32 pageSize = (quint32(quint8(header.at(16))) << 8) | quint8(header.at(17));
    if (pageSize == 1)
        pageSize = 65536;
    // A valid page size is a power of two of at least 512.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("it is damaged (its header is not valid)");
    // The page count is only kept by writers that also stamp the version
    // it is valid for; older files leave it to the file size.
    const quint32 pages = bigEndian32(header, 28);
    if (pages != 0 && bigEndian32(header, 24) == bigEndian32(header, 92)) {
        // A page size of 4096 and 250 pages expect exactly 1,024,000 bytes; any other file size is
        // reported as damaged.
        const qint64 expected = qint64(pageSize) * pages;
        if (file.size() != expected)
            return QStringLiteral("it is damaged: it holds %1 bytes instead of %2").arg(file.size()).arg(expected);
    }
    return {};
}

bool isImageFormat(const QString& format)
{
    const QString f = format.trimmed().toLower();
    if (f == QLatin1String("png") || f == QLatin1String("jpg") || f == QLatin1String("jpeg"))
        return true;
    // WebP is accepted only when Qt has an image plugin that reads it.
    return f == QLatin1String("webp") && QImageReader::supportedImageFormats().contains("webp");
}

bool isWebMercator(const QString& value)
{
    const QString v = value.trimmed().toLower();
    // Substring match, so any value containing one of these codes passes, such as "EPSG:3857".
    return v.contains(QLatin1String("3857")) || v.contains(QLatin1String("900913"))
        || v.contains(QLatin1String("3785"));
}

QImage decodeTile(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format comes from the bytes, not from metadata.
    reader.setDecideFormatFromContent(true);
    // A tile is 256 px square; anything far bigger is not decoded at all.
    if (reader.size().width() > 4 * kTileSize || reader.size().height() > 4 * kTileSize)
        return {};
    return reader.read();
}

} // namespace

struct BaseMap::Data {
    QString path;
    sqlite3* db = nullptr;
    Statement tileQuery;
    // Set to false only by a metadata scheme of "xyz".
    bool tms = true; // the MBTiles default: row 0 at the south edge
    int minZoom = 0;
    int maxZoom = 0;
    QRectF bounds;
    QString name;
    // Negative until the first tileCount() call fills it.
    mutable qint64 tileCount = -1;
    // Each image is inserted with the default cost, so the cache holds at most kCacheTiles images.
    mutable QCache<quint64, QImage> cache{BaseMap::kCacheTiles};

    ~Data()
    {
        // The statement must be finalized before sqlite3_close, and the destructor body runs
        // before members are destroyed, so it is reset by hand.
        tileQuery.reset();
        if (db)
            sqlite3_close(db);
    }

    Statement prepare(const char* sql, QString* problem) const
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            if (problem)
                *problem = QString::fromUtf8(sqlite3_errmsg(db));
            // On failure s may be null; finalizing a null statement is a no-op in SQLite.
            sqlite3_finalize(s);
            return {};
        }
        return Statement(s);
    }

    QByteArray tileBytes(int zoom, int column, int row) const
    {
        sqlite3_stmt* s = tileQuery.get();
        // Reset first in case an earlier step left the statement on a row.
        sqlite3_reset(s);
        sqlite3_bind_int(s, 1, zoom);
        sqlite3_bind_int(s, 2, column);
        sqlite3_bind_int(s, 3, row);
        QByteArray bytes;
        if (sqlite3_step(s) == SQLITE_ROW)
            bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
        sqlite3_reset(s);
        return bytes;
    }

    // Flips TMS rows to count from the north: zoom 3, y 2 gives row 8 - 1 - 2 = 5.
    int rowOf(const TileKey& key) const { return tms ? (1 << key.zoom) - 1 - key.y : key.y; }
};

BaseMap::BaseMap() : d(std::make_unique<Data>()) {}
BaseMap::~BaseMap() = default;

std::unique_ptr<BaseMap> BaseMap::open(const QString& path, QString* error)
{
    const QString fileName = QFileInfo(path).fileName();
    // Wraps a reason with the file name; the unreadable-file text below is passed on unchanged.
    auto fail = [&](const QString& reason) -> std::unique_ptr<BaseMap> {
        if (error)
            *error = QStringLiteral("The base map %1 cannot be used: %2.").arg(fileName, reason);
        return nullptr;
    };
    const QString unreadable = unreadableReason(path);
    if (!unreadable.isEmpty()) {
        if (error)
            *error = unreadable;
        return nullptr;
    }
    const QString header = headerProblem(path);
    if (!header.isEmpty())
        return fail(header);

    std::unique_ptr<BaseMap> map(new BaseMap);
    Data& d = *map->d;
    d.path = path;
    // Immutable: SQLite neither writes nor locks the file, nor looks for a
    // journal beside it, so a map on a read-only medium opens too.
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded()
        + "?mode=ro&immutable=1";
    // d.db can be set even when opening fails; the Data destructor closes it when map is
    // discarded.
    if (sqlite3_open_v2(uri.constData(), &d.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        return fail(QStringLiteral("it cannot be opened (%1)").arg(d.db ? QString::fromUtf8(sqlite3_errmsg(d.db)) : QString()));

    auto damaged = [&](const QString& detail) {
        return fail(QStringLiteral("it is damaged or not an MBTiles map (%1)").arg(detail));
    };
    QString problem;
    bool hasTiles = false, hasMetadata = false;
    {
        // Views count too, so a tiles view over other tables is accepted.
        Statement s = d.prepare("SELECT name FROM sqlite_master WHERE type IN ('table','view')", &problem);
        if (!s)
            return damaged(problem);
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            const QString table = columnText(s.get(), 0).toLower();
            hasTiles = hasTiles || table == QLatin1String("tiles");
            hasMetadata = hasMetadata || table == QLatin1String("metadata");
        }
        // A result other than SQLITE_DONE means the scan failed part way.
        if (rc != SQLITE_DONE)
            return damaged(QString::fromUtf8(sqlite3_errmsg(d.db)));
    }
    if (!hasTiles)
        return fail(QStringLiteral("it has no tiles table (not an MBTiles map)"));

    std::map<QString, QString> meta;
    if (hasMetadata) {
        Statement s = d.prepare("SELECT name, value FROM metadata", &problem);
        if (!s)
            return damaged(problem);
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
            meta[columnText(s.get(), 0).trimmed().toLower()] = columnText(s.get(), 1).trimmed();
        if (rc != SQLITE_DONE)
            return damaged(QString::fromUtf8(sqlite3_errmsg(d.db)));
    }
    const auto value = [&](const char* key) {
        const auto it = meta.find(QLatin1String(key));
        return it == meta.end() ? QString() : it->second;
    };

    // Without a scheme entry the map stays TMS.
    const QString scheme = value("scheme").toLower();
    if (scheme == QLatin1String("xyz"))
        d.tms = false;
    else if (!scheme.isEmpty() && scheme != QLatin1String("tms"))
        return fail(QStringLiteral("its tile scheme is \"%1\"; only tms and xyz are read").arg(value("scheme")));
    const QString format = value("format");
    if (!format.isEmpty() && !isImageFormat(format))
        return fail(QStringLiteral("its tiles are \"%1\", not PNG or JPEG images").arg(format));
    // Any one of these keys holding a non-Web Mercator value refuses the map.
    for (const char* key : {"srs", "crs", "projection", "proj"}) {
        const QString projection = value(key);
        if (!projection.isEmpty() && !isWebMercator(projection))
            return fail(QStringLiteral("it uses the projection \"%1\"; only Web Mercator (EPSG:3857) is drawn")
                            .arg(projection));
    }
    for (const char* key : {"tilesize", "tile_size", "tile-size"}) {
        const QString size = value(key);
        // A non-numeric size converts to 0 and is refused as well.
        if (!size.isEmpty() && size.toInt() != kTileSize)
            return fail(QStringLiteral("its tiles are %1 pixels wide; only %2 pixel tiles are drawn").arg(size).arg(kTileSize));
    }

    {
        Statement s = d.prepare("SELECT MIN(zoom_level), MAX(zoom_level) FROM tiles", &problem);
        if (!s)
            return damaged(problem);
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW)
            return damaged(QString::fromUtf8(sqlite3_errmsg(d.db)));
        // MIN over an empty table is NULL.
        if (sqlite3_column_type(s.get(), 0) == SQLITE_NULL)
            return fail(QStringLiteral("it holds no tile"));
        d.minZoom = sqlite3_column_int(s.get(), 0);
        d.maxZoom = sqlite3_column_int(s.get(), 1);
        // Capping at 30 keeps 1 << zoom within int, here and in tile().
        if (d.minZoom < 0 || d.maxZoom > 30)
            return fail(QStringLiteral("its zoom levels %1 to %2 are not tile zooms").arg(d.minZoom).arg(d.maxZoom));
    }
    {
        // One tile shows whether the images decode and have the size drawn.
        Statement s = d.prepare("SELECT tile_data FROM tiles WHERE zoom_level = ? LIMIT 1", &problem);
        if (!s)
            return damaged(problem);
        // MAX came from this table, so a row at maxZoom exists unless the read itself fails.
        sqlite3_bind_int(s.get(), 1, d.maxZoom);
        if (sqlite3_step(s.get()) != SQLITE_ROW)
            return damaged(QString::fromUtf8(sqlite3_errmsg(d.db)));
        // Copied before the statement is finalized at the end of this block.
        const QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(s.get(), 0)), sqlite3_column_bytes(s.get(), 0));
        const QImage image = decodeTile(bytes);
        if (image.isNull())
            return fail(QStringLiteral("its tiles are not images that can be read (PNG or JPEG)"));
        if (image.width() != kTileSize || image.height() != kTileSize)
            return fail(QStringLiteral("its tiles are %1 x %2 pixels; only %3 pixel tiles are drawn")
                            .arg(image.width()).arg(image.height()).arg(kTileSize));
    }
    {
        Statement s = d.prepare("SELECT MIN(tile_column), MAX(tile_column), MIN(tile_row), MAX(tile_row) "
                                "FROM tiles WHERE zoom_level = ?", &problem);
        if (!s)
            return damaged(problem);
        sqlite3_bind_int(s.get(), 1, d.minZoom);
        if (sqlite3_step(s.get()) != SQLITE_ROW)
            return damaged(QString::fromUtf8(sqlite3_errmsg(d.db)));
        // n is the number of tiles along each side of the world at minZoom.
        const double n = std::ldexp(1.0, d.minZoom);
        const int c0 = sqlite3_column_int(s.get(), 0), c1 = sqlite3_column_int(s.get(), 1);
        int r0 = sqlite3_column_int(s.get(), 2), r1 = sqlite3_column_int(s.get(), 3);
        if (d.tms) {
            const int last = (1 << d.minZoom) - 1;
            // TMS row numbers are flipped and swapped: at zoom 1, rows 0..0 become rows 1..1.
            std::tie(r0, r1) = std::pair(last - r1, last - r0);
        }
        // Bounds in world units 0..1 with y growing south: zoom 2, columns 1 to 2 give x from 0.25
        // to 0.75; the intersection clips any out-of-range rows.
        d.bounds = QRectF(QPointF(c0 / n, r0 / n), QPointF((c1 + 1) / n, (r1 + 1) / n)) & QRectF(0, 0, 1, 1);
    }
    // Prepared once and kept for the map's lifetime; tileBytes rebinds it for each tile.
    d.tileQuery = d.prepare("SELECT tile_data FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?",
                            &problem);
    if (!d.tileQuery)
        return damaged(problem);
    d.name = value("name");
    return map;
}

QString BaseMap::path() const { return d->path; }
int BaseMap::minZoom() const { return d->minZoom; }
int BaseMap::maxZoom() const { return d->maxZoom; }
QRectF BaseMap::worldBounds() const { return d->bounds; }
// Without a metadata name, the file name without its last suffix is used, so "alps.v2.mbtiles"
// gives "alps.v2".
QString BaseMap::name() const { return d->name.isEmpty() ? QFileInfo(d->path).completeBaseName() : d->name; }

qint64 BaseMap::tileCount() const
{
    // Counted once on first use; a failed count is stored as 0 and not retried.
    if (d->tileCount < 0) {
        Statement s = d->prepare("SELECT COUNT(*) FROM tiles", nullptr);
        d->tileCount = s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int64(s.get(), 0) : 0;
    }
    return d->tileCount;
}

QString BaseMap::description() const
{
    const QString zooms = d->minZoom == d->maxZoom ? QStringLiteral("zoom %1").arg(d->minZoom)
                                                   : QStringLiteral("zooms %1 to %2").arg(d->minZoom).arg(d->maxZoom);
    // y grows southward in world units, so the top-left corner is the north-west.
    const GeoPoint northWest = geoOf(d->bounds.topLeft());
    const GeoPoint southEast = geoOf(d->bounds.bottomRight());
    return QStringLiteral("%1: %2, %3 tiles, covering latitude %4° to %5°, longitude %6° to %7°")
        .arg(name(), zooms)
        .arg(tileCount())
        .arg(southEast.lat, 0, 'f', 4)
        .arg(northWest.lat, 0, 'f', 4)
        .arg(northWest.lon, 0, 'f', 4)
        .arg(southEast.lon, 0, 'f', 4);
}

QImage BaseMap::tile(const TileKey& key) const
{
    // Keys outside the map's zooms or the world grid return a null image without touching the
    // cache or the database.
    if (key.zoom < d->minZoom || key.zoom > d->maxZoom || key.x < 0 || key.y < 0 || key.x >= (1 << key.zoom)
        || key.y >= (1 << key.zoom))
        return {};
    // Packs zoom, x and y into one 64-bit cache key.
    const quint64 id = (quint64(key.zoom) << 58) | (quint64(key.x) << 29) | quint64(key.y);
    if (const QImage* cached = d->cache.object(id))
        return *cached;
    QImage image;
    const QByteArray bytes = d->tileBytes(key.zoom, key.x, d->rowOf(key));
    if (!bytes.isEmpty())
        image = decodeTile(bytes);
    // Missing tiles are remembered too: the sea around a map is asked for
    // at every repaint.
    d->cache.insert(id, new QImage(image));
    return image;
}

int BaseMap::cachedTiles() const { return d->cache.count(); }

QString baseMapPath(const QString& competitionDir)
{
    // The map is looked for under a fixed file name inside the competition directory.
    return QDir(competitionDir).filePath(QLatin1String(kBaseMapFileName));
}

std::unique_ptr<BaseMap> competitionBaseMap(const QString& competitionDir, QString* error)
{
    const QString path = baseMapPath(competitionDir);
    // exists() is false for a dangling symlink, so a broken link still goes to open and yields an
    // error rather than "no map".
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return nullptr;
    QString reason;
    auto map = BaseMap::open(path, &reason);
    // A null result with no error set means the competition has no map file.
    if (!map && error)
        *error = reason;
    return map;
}

} // namespace rd::map
