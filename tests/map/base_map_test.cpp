/*
 * Tests BaseMap, the reader of MBTiles raster maps, on files written by writeMbtiles into a
 * temporary folder that each test gets fresh. One test paints tiles held at two zooms under both
 * row schemes. Others cover the bound on decoded tiles, the messages for files that are no usable
 * map, damaged and very large files, and the optional map of a competition folder. Several tests
 * compare a SHA-256 digest taken before and after opening to check that the reader left the file's
 * bytes as they were.
 */
#include "map/base_map.h"
#include "map/map_furniture.h"

#include "gui_app.h"
#include "mbtiles_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;
using namespace rd::map;
using testsupport::SyntheticTile;
using testsupport::writeMbtiles;

namespace {

// The five tile colours are distinct, so the colour read at a probe tells which tile painted that
// spot.
const QColor kRed(220, 30, 30), kCyan(30, 200, 200), kGreen(30, 180, 60), kBlue(40, 60, 220), kYellow(230, 210, 40);

// Zoom 10: two tiles side by side; zoom 11: three of the first one's four quarters.
std::vector<SyntheticTile> twoZooms()
{
    // Zoom 11 tile x = 2 × 553 = 1106 or 1107 and y = 2 × 346 = 692 or 693 cover zoom 10 tile
    // (553, 346). (1107, 693) is left out, so that quarter exists only at zoom 10.
    return {{10, 553, 346, kRed},
            {10, 554, 346, kCyan},
            {11, 1106, 692, kGreen},
            {11, 1107, 692, kBlue},
            {11, 1106, 693, kYellow}};
}

QPointF tileCentre(int zoom, int x, int y)
{
    // World coordinates run from 0 to 1 across the whole map, so a tile's centre is (x + 0.5) /
    // 2^zoom. For example, tileCentre(10, 553, 346) is (553.5/1024, 346.5/1024).
    const double n = 1 << zoom;
    return {(x + 0.5) / n, (y + 0.5) / n};
}

QColor colourAt(const BaseMap* map, const Viewport& view, QPointF world)
{
    // Paints the whole view, then reads the single pixel under the probe, with pixelOf rounded by
    // toPoint. A probe outside the view would make pixelColor return an invalid QColor, so the
    // cases keep probes inside the 800 × 800 views.
    QImage picture(view.size().toSize(), QImage::Format_RGB32);
    QPainter painter(&picture);
    paintBaseLayer(painter, map, view);
    painter.end();
    const QPoint pixel = view.pixelOf(world).toPoint();
    return picture.pixelColor(pixel);
}

QByteArray digestOf(const QString& path)
{
    QFile file(path);
    // An unreadable or absent file gives an empty digest, so a file that is missing both before
    // and after still compares equal.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

class BaseMapTest : public ::testing::Test {
protected:
    // Every test first gets the application object through ensureGuiApp. dir is a new temporary
    // folder per test, removed when the fixture is destroyed.
    void SetUp() override { ensureGuiApp(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(BaseMapTest, PaintsTheNearestHeldZoomWithTmsOrXyzRows)
{
    // Both passes write the same tiles, the second with metadata scheme=xyz. The same expectations
    // must hold for each, so the reader has to count rows the way each file declares.
    for (const bool xyz : {false, true}) {
        SCOPED_TRACE(xyz ? "xyz" : "tms");
        const QString path = file(xyz ? "xyz.mbtiles" : "tms.mbtiles");
        std::vector<std::pair<QString, QString>> metadata{{"name", "Airfield"}, {"format", "png"}};
        if (xyz)
            metadata.push_back({"scheme", "xyz"});
        ASSERT_TRUE(writeMbtiles(path, twoZooms(), metadata));
        const QByteArray before = digestOf(path);
        QString error;
        const auto map = BaseMap::open(path, &error);
        ASSERT_TRUE(map) << error.toStdString();
        EXPECT_EQ(map->minZoom(), 10);
        EXPECT_EQ(map->maxZoom(), 11);
        // Only zoom 10's tiles set the bounds: x from 553 to 554 gives left 553/1024 and right
        // (554 + 1)/1024; the single row 346 gives top 346/1024 and bottom 347/1024. The zoom 11
        // tiles lie inside.
        EXPECT_NEAR(map->worldBounds().left(), 553.0 / 1024, 1e-12);
        EXPECT_NEAR(map->worldBounds().right(), 555.0 / 1024, 1e-12);
        EXPECT_NEAR(map->worldBounds().top(), 346.0 / 1024, 1e-12);
        EXPECT_NEAR(map->worldBounds().bottom(), 347.0 / 1024, 1e-12);
        // The tile count covers both zooms: 2 + 3 = 5.
        EXPECT_TRUE(map->description().contains("Airfield: zooms 10 to 11, 5 tiles"))
            << map->description().toStdString();

        const QPointF green = tileCentre(11, 1106, 692), blue = tileCentre(11, 1107, 692);
        const QPointF yellow = tileCentre(11, 1106, 693), cyan = tileCentre(10, 554, 346);
        const QPointF missingQuarter = tileCentre(11, 1107, 693); // held at zoom 10 only
        // Each case centres an 800 × 800 view on one world point at a zoom, possibly fractional,
        // and probes another. At zoom 8 the red probe lies one zoom-10 tile west of the cyan
        // centre.
        struct Case {
            double zoom;
            QPointF centre, probe;
            QColor expected;
        } cases[] = {
            {11, green, green, kGreen},
            {11, green, blue, kBlue},
            {11, green, yellow, kYellow},
            {11.4, cyan, cyan, kCyan}, // zoom 11 lacks it: cut from zoom 10
            {11, green, missingQuarter, kRed},
            {10.4, green, green, kRed},   // nearest held zoom is 10
            {10.6, green, green, kGreen}, // ... and 11 here
            {14, blue, blue, kBlue},      // beyond the last zoom: scaled up
            {8, cyan, cyan, kCyan},       // below the first zoom: scaled down
            {8, cyan, tileCentre(10, 553, 346), kRed},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.zoom);
            // Viewport takes the pixel size, the world point at its centre and the zoom.
            const Viewport view(QSizeF(800, 800), c.centre, c.zoom);
            EXPECT_EQ(colourAt(map.get(), view, c.probe), c.expected);
        }
        // Where the file holds no tile at any zoom the plain background shows.
        const Viewport view(QSizeF(800, 800), green, 11);
        EXPECT_EQ(colourAt(map.get(), view, tileCentre(11, 1106, 691)),
                  colourAt(nullptr, Viewport(QSizeF(4, 4), green, 11), green));
        // Opening and painting many views must leave the file's bytes unchanged.
        EXPECT_EQ(digestOf(path), before);
    }
    // SQLite can leave -journal or -wal files beside a database. Exactly two files, the two maps,
    // must remain after both passes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no journal beside the maps";
}

TEST_F(BaseMapTest, DecodedTilesAreCachedWithinABound)
{
    const QString path = file("map.mbtiles");
    ASSERT_TRUE(writeMbtiles(path, twoZooms()));
    const auto map = BaseMap::open(path, nullptr);
    ASSERT_TRUE(map);
    // tile() gives the decoded image of one held tile and a null image for a key the file lacks.
    EXPECT_EQ(map->tile({11, 1106, 692}).pixelColor(10, 10), kGreen);
    EXPECT_TRUE(map->tile({11, 1107, 693}).isNull());
    // The loop asks for 400 distinct keys at zoom 11, row 5. Afterwards the cache must hold no
    // more than kCacheTiles, and a tile asked for after the churn must still decode with its right
    // colour.
    for (int x = 0; x < 400; ++x)
        map->tile({11, x, 5});
    EXPECT_LE(map->cachedTiles(), BaseMap::kCacheTiles);
    EXPECT_EQ(map->tile({10, 554, 346}).pixelColor(0, 0), kCyan);
}

TEST_F(BaseMapTest, RefusesWhatIsNoWebMercatorRasterMapNamingTheFile)
{
    // One valid tile makes the failures below come only from the metadata or the file itself.
    const std::vector<SyntheticTile> one{{10, 553, 346, kRed}};
    // make prepares the file and returns false only when it could not be written. message is a
    // fragment the error must contain, and the error must also name the file.
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
        const char* message;
    } cases[] = {
        {"text.mbtiles",
         [](const QString& p) {
             QFile f(p);
             // 4096 bytes of 'x' give a file of ordinary size that lacks an SQLite header, while
             // empty.mbtiles tests the zero-length case.
             return f.open(QIODevice::WriteOnly) && f.write(QByteArray(4096, 'x')) == 4096;
         },
         "not an MBTiles map (not an SQLite database)"},
        {"empty.mbtiles",
         [](const QString& p) {
             QFile f(p);
             return f.open(QIODevice::WriteOnly);
         },
         "not an SQLite database"},
        {"notiles.mbtiles",
         [&](const QString& p) {
             // With false as the last argument, the case expects writeMbtiles to produce a file
             // whose error is "it has no tiles table"; none.mbtiles has the table but no rows.
             return writeMbtiles(p, {}, {{"format", "png"}}, false);
         },
         "it has no tiles table"},
        {"none.mbtiles", [](const QString& p) { return writeMbtiles(p, {}); }, "it holds no tile"},
        {"scheme.mbtiles",
         [&](const QString& p) {
             return writeMbtiles(p, one, {{"scheme", "wmts"}});
         },
         "its tile scheme is \"wmts\""},
        {"vector.mbtiles",
         [&](const QString& p) {
             return writeMbtiles(p, one, {{"format", "pbf"}});
         },
         "its tiles are \"pbf\", not PNG or JPEG images"},
        {"wgs84.mbtiles",
         [&](const QString& p) {
             return writeMbtiles(p, one, {{"srs", "EPSG:4326"}});
         },
         "it uses the projection \"EPSG:4326\""},
        {"retina.mbtiles",
         [](const QString& p) {
             // The 512 in the tile literal makes the expected error report 512 x 512 pixel tiles.
             return writeMbtiles(p, {{10, 553, 346, kRed, 512}});
         },
         "its tiles are 512 x 512 pixels"},
        {"missing.mbtiles", [](const QString&) { return true; }, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name);
        ASSERT_TRUE(c.make(path));
        const QByteArray before = digestOf(path);
        QString error;
        EXPECT_FALSE(BaseMap::open(path, &error));
        EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
        EXPECT_TRUE(error.contains(c.name)) << error.toStdString();
        // The file must stay as it was after a refusal. For missing.mbtiles this also catches open
        // creating the file, since an empty file's digest is a non-empty hash, not the empty
        // result.
        EXPECT_EQ(digestOf(path), before);
    }
}

TEST_F(BaseMapTest, DamagedFilesGiveAMessageAndNoCrash)
{
    const QString good = file("good.mbtiles");
    ASSERT_TRUE(writeMbtiles(good, twoZooms()));
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();

    // Returns the full path of the written file so the loop below can open it.
    auto write = [&](const QString& name, const QByteArray& contents) {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
        return f.fileName();
    };
    // Cut short; the schema page overwritten; every page after the first overwritten.
    QByteArray schema = bytes, pages = bytes;
    // The first 100 bytes, the SQLite database header, stay intact, while the rest of the first
    // 4096 bytes get a pattern that varies with position. The file still claims to be SQLite, but
    // its schema page is garbage.
    for (qsizetype i = 100; i < 4096; ++i)
        schema[i] = char(0xA5 ^ (i & 0xff));
    // Only bytes from 4096 on change, so the header and the first page remain as written.
    for (qsizetype i = 4096; i < pages.size(); ++i)
        pages[i] = char(i * 7);
    const QString cut = write("cut.mbtiles", bytes.left(bytes.size() / 2));
    const QString badSchema = write("schema.mbtiles", schema);
    const QString badPages = write("pages.mbtiles", pages);
    // A damaged file may open or be refused. Either way nothing may crash, and a refusal must say
    // "cannot be used".
    for (const QString& path : {cut, badSchema, badPages}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        const auto map = BaseMap::open(path, &error);
        if (map) {
            // What opens must still paint without a crash.
            QImage picture(64, 64, QImage::Format_RGB32);
            QPainter painter(&picture);
            paintBaseLayer(painter, map.get(), Viewport(QSizeF(64, 64), tileCentre(11, 1106, 692), 11));
        } else {
            EXPECT_TRUE(error.contains("cannot be used")) << error.toStdString();
        }
    }
    // The loop lets either outcome pass, so these checks pin down that the cut file and the
    // overwritten schema must be refused; badPages may still open.
    QString error;
    EXPECT_FALSE(BaseMap::open(cut, &error));
    EXPECT_TRUE(error.contains("it is damaged: it holds")) << error.toStdString();
    EXPECT_FALSE(BaseMap::open(badSchema, &error));
    EXPECT_TRUE(error.contains("damaged")) << error.toStdString();
}

TEST_F(BaseMapTest, FourGigabyteFilesAreJudgedWithoutReadingThem)
{
    // Sparse: no disk is filled, and only the header is ever read.
    const qint64 size = qint64(4) << 30;
    const QString garbage = file("garbage.mbtiles");
    const QString padded = file("padded.mbtiles");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // resize extends the empty file with zeros, so its header holds no SQLite signature.
        ASSERT_TRUE(f.resize(size));
    }
    ASSERT_TRUE(writeMbtiles(padded, twoZooms()));
    // A valid map padded with zeros to 4 << 30 = 4294967296 bytes. The expected error quotes that
    // byte count.
    ASSERT_TRUE(QFile::resize(padded, size));
    QString error;
    EXPECT_FALSE(BaseMap::open(garbage, &error));
    EXPECT_TRUE(error.contains("garbage.mbtiles") && error.contains("not an SQLite database")) << error.toStdString();
    EXPECT_FALSE(BaseMap::open(padded, &error));
    EXPECT_TRUE(error.contains("padded.mbtiles") && error.contains("holds 4294967296 bytes")) << error.toStdString();
}

TEST_F(BaseMapTest, CompetitionFolderMapIsOptional)
{
    QString error;
    // A folder with no BaseMap.mbtiles gives no map and leaves the error empty: a missing map is
    // not an error.
    EXPECT_FALSE(competitionBaseMap(dir.path(), &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(baseMapPath(dir.path()), dir.filePath("BaseMap.mbtiles"));
    QFile broken(baseMapPath(dir.path()));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a map");
    broken.close();
    // A file of the fixed name that is no map is reported, naming the file.
    EXPECT_FALSE(competitionBaseMap(dir.path(), &error));
    EXPECT_TRUE(error.contains("BaseMap.mbtiles")) << error.toStdString();
    // Writing a valid map over the broken one makes the same call succeed.
    ASSERT_TRUE(writeMbtiles(baseMapPath(dir.path()), twoZooms()));
    EXPECT_TRUE(competitionBaseMap(dir.path(), &error));
}
