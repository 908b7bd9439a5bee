// Route files as planning tools write them: GPX routes, waypoints and tracks,
// KML point placemarks and line strings.
#include "course/kmz_file.h"
#include "course/route_file_import.h"
#include "data/competition_store.h"
#include "data/routes.h"
#include "workflows/course_workflows.h"

#include "course_rows.h"
#include "support/gtest_qt.h"
#include "support/zip_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

using namespace rd;
using rd::test::makeZip;

namespace {

// Wraps body in a GPX root element with the given namespace. The default namespace is GPX 1.1;
// passing the 1.0 namespace checks that older files read the same way.
QByteArray gpx(const QByteArray& body, const char* ns = "http://www.topografix.com/GPX/1/1")
{
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"" + QByteArray(ns) + "\">" + body +
           "</gpx>\n";
}

// Builds one point element, with lat and lon printed to six decimals. With a name, it also adds
// ele 200 and a name element. Without a name, the element holds only its coordinates.
QByteArray pt(const char* element, double lat, double lon, const char* name = nullptr)
{
    QByteArray out = "<" + QByteArray(element) + " lat=\"" + QByteArray::number(lat, 'f', 6) + "\" lon=\"" +
                     QByteArray::number(lon, 'f', 6) + "\">";
    if (name)
        out += "<ele>200</ele><name>" + QByteArray(name) + "</name>";
    return out + "</" + element + ">";
}

// A small route: take-off line, SP, two TPs, FP, and the landing point.
QByteArray namedPoints(const char* element, bool withLanding = true)
{
    // The names are chosen so that each point's kind can be read from its name: "to 2" and "tp 02"
    // are lower case, and "TP1 Church" only begins with its kind. This gives six points at fixed
    // positions, and the fourth, at 49.95, 15.3, is the one the tests inspect.
    QByteArray out = pt(element, 49.800000, 15.100000, "T/O") + pt(element, 49.801000, 15.103000, "to 2") +
                     pt(element, 49.850000, 15.150000, "SP") + pt(element, 49.950000, 15.300000, "TP1 Church") +
                     pt(element, 49.900000, 15.400000, "tp 02") + pt(element, 49.820000, 15.050000, "FP");
    // Tests that need exactly six points, with no landing point to drop, pass false here.
    if (withLanding)
        out += pt(element, 49.800500, 15.101000, "Landing");
    return out;
}

// Places the body inside the KML Document and a Folder, the nesting a KML route file uses.
QByteArray kml(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>"
           "<Folder><name>Route</name>" +
           body + "</Folder></Document></kml>\n";
}

// KML writes coordinates as longitude, latitude, altitude, the reverse of the GPX attributes. That
// is why lon comes first here.
QByteArray placemark(const char* name, double lat, double lon)
{
    return "<Placemark><name>" + QByteArray(name) + "</name><Point><coordinates>" + QByteArray::number(lon, 'f', 6) +
           "," + QByteArray::number(lat, 'f', 6) + ",0</coordinates></Point></Placemark>";
}

// These are the same six positions as namedPoints, but with no names, so their kinds must be
// given. The coordinates are split by both spaces and newlines, which makes the reader treat any
// whitespace as a separator.
const QByteArray kLineString =
    "<Placemark><name>Track</name><LineString><tessellate>1</tessellate><coordinates>\n"
    "  15.100000,49.800000,0 15.103000,49.801000,0\n 15.150000,49.850000,0 15.300000,49.950000,0\n"
    "  15.400000,49.900000,0 15.050000,49.820000,0\n</coordinates></LineString></Placemark>";

// These are the kinds for the six unnamed points of kLineString or a track. There are two T/O
// entries because a route begins with both ends of the take-off line.
const QStringList kSixKinds{"T/O", "T/O", "SP", "TP", "TP", "FP"};

// Collects each row's CisMi, which the tests compare with the kTakeOff, kStartPoint, kTurnPoint
// and kFinishPoint constants.
std::vector<int> kindsOf(const RouteFileRows& read)
{
    std::vector<int> out;
    for (const CourseRecord& r : read.rows)
        out.push_back(r.CisMi);
    return out;
}

// Collects each row's CisUs, which the tests compare with the leg numbers.
std::vector<int> legsOf(const RouteFileRows& read)
{
    std::vector<int> out;
    for (const CourseRecord& r : read.rows)
        out.push_back(r.CisUs);
    return out;
}

} // namespace

TEST(RouteFileImport, EveryShapeOfFileGivesTheSameRows)
{
    // Both T/O points and the SP share leg 0. Each TP then opens the next leg, and the FP ends up
    // on leg 3.
    const std::vector<int> kinds{kTakeOff, kTakeOff, kStartPoint, kTurnPoint, kTurnPoint, kFinishPoint};
    const std::vector<int> legs{0, 0, 0, 1, 2, 3};
    struct Case {
        const char* what;
        QByteArray file;
        QStringList kinds;
        bool namesKept;
    };
    // Each case is checked in a specific way. The stray SP waypoint at 10, 10 would add a seventh
    // row if waypoints were read beside a route. The track case turns names into desc, so no name
    // is kept. One KML placemark gives its name after the geometry, and its line string is ignored
    // because points exist. The last case gives kinds in mixed case, which must win over the
    // names.
    const Case cases[] = {
        {"GPX 1.1 route", gpx("<metadata><name>x</name></metadata><rte><name>RED</name>" + namedPoints("rtept") +
                              "</rte>"),
         {}, true},
        {"GPX 1.0 waypoints", gpx(namedPoints("wpt"), "http://www.topografix.com/GPX/1/0"), {}, true},
        {"route wins over the waypoints beside it",
         gpx(pt("wpt", 10, 10, "SP") + "<rte>" + namedPoints("rtept") + "</rte>"), {}, true},
        {"GPX track with kinds given",
         gpx("<trk><trkseg>" + namedPoints("trkpt", false).replace("<name>", "<desc>").replace("</name>", "</desc>") +
             "</trkseg></trk>"),
         kSixKinds, false},
        {"KML points, name after the geometry",
         kml(placemark("T/O", 49.8, 15.1) + placemark("T/O", 49.801, 15.103) + placemark("SP", 49.85, 15.15) +
             "<Placemark><Point><coordinates>15.3,49.95</coordinates></Point><name>TP1 Church</name></Placemark>" +
             placemark("TP 2", 49.9, 15.4) + placemark("FP", 49.82, 15.05) + placemark("LND", 49.8005, 15.101) +
             kLineString),
         {}, true},
        {"KML line string with kinds given", kml(kLineString), kSixKinds, false},
        {"kinds given override the names", gpx("<rte>" + namedPoints("rtept", false) + "</rte>"),
         {"to", "T/O", "sp", "TP", "tp", "fp"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name "route.x" carries no GPX or KML extension, so each case is read by its content
        // alone. The third argument, 2, is expected back in every row's CisEt, as rows[0] shows.
        const RouteFileRows read = routeRowsFromFile(QStringLiteral("route.x"), c.file, 2, c.kinds);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(kindsOf(read), kinds);
        EXPECT_EQ(legsOf(read), legs);
        EXPECT_EQ(read.rows[0].CisEt, 2);
        // rows[3] is "TP1 Church", the fourth point, which is also the second leg boundary.
        EXPECT_DOUBLE_EQ(read.rows[3].Latit, 49.95);
        EXPECT_DOUBLE_EQ(read.rows[3].Long, 15.3);
        // A row made from a file point gets ZadanaVyskaMax 99999, with MerenyCP and Pl set,
        // whatever the file held.
        EXPECT_EQ(read.rows[3].ZadanaVyskaMax, 99999);
        EXPECT_TRUE(read.rows[3].MerenyCP && read.rows[3].Pl);
        if (c.namesKept)
            EXPECT_EQ(read.rows[3].Misto, QStringLiteral("TP1 C")) << "names are cut to the course's 5 characters";
        else
            EXPECT_TRUE(read.rows[3].Misto.isEmpty());
    }
}

TEST(RouteFileImport, LandingPointsAreDroppedWithANote)
{
    // The route has seven points, and the last one, named "Landing", is dropped. That leaves six
    // rows with the FP last, plus a single note that begins with the file name.
    const RouteFileRows read =
        routeRowsFromFile(QStringLiteral("plan.gpx"), gpx("<rte>" + namedPoints("rtept") + "</rte>"), 1);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.rows.size(), 6u);
    ASSERT_EQ(read.notes.size(), 1);
    EXPECT_TRUE(read.notes[0].startsWith(QStringLiteral("plan.gpx: 1 landing point left out"))) << read.notes[0].toStdString();
    EXPECT_EQ(read.rows[5].Misto, QStringLiteral("FP"));
}

TEST(RouteFileImport, BadFilesAreRefusedNamingTheFile)
{
    // The 1000 points are spaced 0.001 degree apart in latitude, so none repeats the one before it
    // and only the count is refused.
    QByteArray many = "<rte>";
    for (int i = 0; i < 1000; ++i)
        many += pt("rtept", 49 + i * 0.001, 15, "TP");
    many += "</rte>";
    // Each &b; would expand to eight &a;. The expected message shows the reader refuses the
    // document type declaration itself rather than expanding it.
    const QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                            "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]><gpx xmlns=\"http://www.topografix.com/GPX/1/1\">"
                            "<wpt lat=\"1\" lon=\"1\"><name>&b;</name></wpt></gpx>";
    // These are six named points with no landing point, and most cases below edit a copy of them
    // with replace.
    const QByteArray route = "<rte>" + namedPoints("rtept", false) + "</rte>";
    QByteArray duplicate = route;
    // chopped(8) cuts the new point's closing "</rtept>". The closing tag left over from "tp 02"
    // then closes it, so a "TP 03" at the same position becomes point 6.
    duplicate.replace("<name>tp 02</name>", "<name>tp 02</name></rtept>" + pt("rtept", 49.9, 15.4, "TP 03").chopped(8));
    struct Case {
        const char* what;
        QByteArray file;
        QStringList kinds;
        const char* message;
    };
    // "latitude" puts point 3, the SP, at 91, and "longitude" moves the same point to -181. "one
    // T/O" renames "to 2" to "TP 9", which leaves a single take-off point. "name without a kind"
    // turns "tp 02" into "Tower", which names no kind.
    const Case cases[] = {
        {"not XML", "1,0,1,T/O,50.1,15.1,,,\n", {}, "is not an XML file"},
        {"cut XML", gpx(route).left(300), {}, "is not well-formed XML"},
        {"empty", "", {}, "is empty or holds no XML element"},
        {"other XML", "<html><body/></html>", {}, "is neither GPX nor KML"},
        {"no points", gpx("<metadata/>"), {}, "holds no route point, waypoint or track point"},
        {"KML without points", kml("<Placemark><name>x</name></Placemark>"), {}, "holds no placemark point"},
        {"too many", gpx(many), {}, "1000 points; a route takes at most 37"},
        {"entities", bomb, {}, "document type declaration"},
        {"duplicate", gpx(duplicate), {}, "point 6 (\"TP 03\") lies on the point before it"},
        {"latitude", gpx(QByteArray(route).replace("49.850000", "91.000000")), {}, "point 3 (\"SP\"): latitude 91"},
        {"longitude", gpx(QByteArray(route).replace("15.150000", "-181.000000")), {}, "longitude -181"},
        {"unreadable lat", gpx("<wpt lat=\"x\" lon=\"1\"/>"), {}, "without a readable lat and lon"},
        {"KML coordinates", kml("<Placemark><Point><coordinates>15.1</coordinates></Point></Placemark>"), {},
         "are not longitude,latitude"},
        {"name without a kind", gpx(QByteArray(route).replace(">tp 02<", ">Tower<")), {},
         "the name of point 5 (\"Tower\") does not say its kind; give the kinds of all 6 points"},
        {"kinds count", gpx(route), {"T/O", "T/O"}, "6 points, but 2 kinds were given"},
        {"unknown kind", gpx(route), {"T/O", "T/O", "SP", "XP", "TP", "FP"}, "kind 4 (\"XP\") is not one of"},
        {"one T/O", gpx(QByteArray(route).replace(">to 2<", ">TP 9<")), {}, "1 T/O point; two T/O points are needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RouteFileRows read = routeRowsFromFile(QStringLiteral("plan.gpx"), c.file, 1, c.kinds);
        EXPECT_FALSE(read.ok());
        // A refused file gives no rows at all, never the points read before the fault.
        EXPECT_TRUE(read.rows.empty());
        EXPECT_TRUE(read.error.startsWith(QStringLiteral("plan.gpx: "))) << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.message))) << read.error.toStdString();
    }
}

namespace {

// Named points and the line string between them, as Google Earth saves a route.
const QByteArray kEarthKml = kml(placemark("T/O", 49.8, 15.1) + placemark("T/O", 49.801, 15.103) +
                                 placemark("SP", 49.85, 15.15) + placemark("TP1 Church", 49.95, 15.3) +
                                 placemark("TP 2", 49.9, 15.4) + placemark("FP", 49.82, 15.05) + kLineString);
// An entry of 308 bytes that is not KML. It sits beside the KML in archives to show the reader
// skips it.
const QByteArray kIcon = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\x07');

// ru_maxrss is the process's peak resident size, in kilobytes on Linux. Because it is a maximum, a
// later difference shows only growth above the earlier peak.
qint64 peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

TEST(RouteFileImport, AKmzGivesTheRowsOfItsKml)
{
    struct Case {
        const char* what;
        const char* fileName;
        std::vector<test::ZipEntry> entries;
    };
    // The cases cover three rules. doc.kml is found after other entries, and without one, a .kml
    // under any name or folder is taken. Doc.KML is matched without regard to case and wins over
    // an a.kml that comes first. PLAN.KMZ shows the extension is also matched without case.
    const Case cases[] = {
        {"doc.kml after its images", "plan.kmz", {{"images/icon.png", kIcon}, {"doc.kml", kEarthKml}}},
        {"the KML under another name, in a folder", "plan.kmz", {{"files/icon.png", kIcon}, {"files/RED route.kml", kEarthKml}}},
        {"doc.kml before any other KML", "PLAN.KMZ", {{"a.kml", kml("")}, {"Doc.KML", kEarthKml}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RouteFileRows read = routeRowsFromFile(QString::fromLatin1(c.fileName), makeZip(c.entries), 1);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(kindsOf(read), (std::vector<int>{kTakeOff, kTakeOff, kStartPoint, kTurnPoint, kTurnPoint, kFinishPoint}));
        EXPECT_EQ(read.rows[3].Misto, QStringLiteral("TP1 C"));
        EXPECT_DOUBLE_EQ(read.rows[3].Latit, 49.95);
    }
    // A line string inside a KMZ, with its kinds given, numbers its legs the same way as a plain
    // KML.
    const RouteFileRows line = routeRowsFromFile(QStringLiteral("line.kmz"), makeZip({{"doc.kml", kml(kLineString)}}), 1, kSixKinds);
    ASSERT_TRUE(line.ok()) << line.error.toStdString();
    EXPECT_EQ(legsOf(line), (std::vector<int>{0, 0, 0, 1, 2, 3}));
}

TEST(RouteFileImport, BadKmzFilesAreRefusedNamingTheFile)
{
    const QByteArray good = makeZip({{"doc.kml", kEarthKml}});
    QByteArray corrupt = good;
    // This flips the bytes from offset 60 to 89. The archive still lists doc.kml, but its data no
    // longer unpacks.
    for (int i = 60; i < 90; ++i)
        corrupt[i] = char(corrupt[i] ^ 0x5a);
    // The third field is the unpacked size: "<kml>" followed by zeros, up to 20 MB.
    // forgeDeclaredSizes then makes the header claim 1000 bytes, and the reader must still stop
    // and call the entry damaged.
    QByteArray forged = makeZip({{"doc.kml", "<kml>", 20 * 1024 * 1024}});
    test::forgeDeclaredSizes(forged, 1000);
    struct Case {
        const char* what;
        QByteArray file;
        const char* message;
    };
    // Plain KML bytes under a .kmz name are refused as not a zip, so the name decides which reader
    // is used. "doc.kml/" ends in a slash, so it is a folder and not a KML file. Errors inside the
    // archive name the entry after the file name, and XML errors also give the line.
    const Case cases[] = {
        {"KML under the wrong name", kEarthKml, "is not a zip archive (a KMZ file is a zip holding a KML file)"},
        {"empty", "", "is not a zip archive"},
        {"empty zip", makeZip({}), "holds no KML file"},
        {"images only", makeZip({{"images/icon.png", kIcon}, {"doc.kml/", ""}}), "holds no KML file"},
        {"cut short", good.left(good.size() / 2), "is a damaged zip archive"},
        {"damaged data", corrupt, "is a damaged zip archive: doc.kml does not unpack"},
        {"KML that is not XML", makeZip({{"doc.kml", "1,0,1,T/O"}}), "doc.kml is not an XML file"},
        {"KML with a bad coordinate",
         makeZip({{"x.kml", kml("<Placemark><Point><coordinates>15.1</coordinates></Point></Placemark>")}}),
         "x.kml, line 2: coordinates \"15.1\" are not longitude,latitude"},
        {"a bomb", makeZip({{"doc.kml", "<kml>", 17 * 1024 * 1024}}), "doc.kml unpacks to more than 16 MB"},
        {"a bomb whose header lies", forged, "is a damaged zip archive: doc.kml does not unpack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RouteFileRows read = routeRowsFromFile(QStringLiteral("plan.kmz"), c.file, 1);
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.rows.empty());
        EXPECT_TRUE(read.error.startsWith(QStringLiteral("plan.kmz: "))) << read.error.toStdString();
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.message))) << read.error.toStdString();
    }
}

TEST(KmzFile, UnpacksNoMoreThanItsLimit)
{
    const QByteArray kml4k(4096, 'k');
    // Exactly 4096 bytes with a limit of 4096 is read in full. One byte more is refused.
    EXPECT_TRUE(kmlFromKmz(makeZip({{"doc.kml", kml4k}}), 4096).error.isEmpty()) << "the limit itself is read";
    EXPECT_EQ(kmlFromKmz(makeZip({{"doc.kml", kml4k}}), 4096).kml, kml4k);
    EXPECT_FALSE(kmlFromKmz(makeZip({{"doc.kml", kml4k + 'k'}}), 4096).error.isEmpty());

    // 64 MB of zeros packs into some sixty kilobytes; neither the honest
    // nor the forged header may make the reader unpack it.
    QByteArray bomb = makeZip({{"doc.kml", "<kml>", 64 * 1024 * 1024}});
    // The archive itself stays under 2 MB, so any growth in peak memory comes from unpacking.
    ASSERT_LT(bomb.size(), 2 * 1024 * 1024);
    QByteArray forged = bomb;
    test::forgeDeclaredSizes(forged, 4000);
    const qint64 before = peakMemoryKb();
    for (const QByteArray& archive : {bomb, forged}) {
        const KmzContents read = kmlFromKmz(archive, 4096);
        EXPECT_FALSE(read.error.isEmpty());
        EXPECT_TRUE(read.kml.isEmpty());
    }
    // Unpacking either archive would take 64 MB. A rise of less than 8 MB shows that both were
    // stopped near the 4096-byte limit.
    EXPECT_LT(peakMemoryKb() - before, 8 * 1024) << "kilobytes of peak memory the reader took";
}

namespace {

class RouteFileWorkflow : public ::testing::Test {
protected:
    // The temporary directory gets four route folders and a small route 1. It is then saved,
    // because the import makes a backup of the tables on disk first.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        c.dir = tmp.path() + QLatin1Char('/');
        c.tablesOpen = true;
        for (const char* sub : {"RED", "GREEN", "BLUE", "YELLOW"})
            QDir(c.dir).mkpath(QString::fromLatin1(sub));
        addSmallRoute(c, 1);
        c.settings.GCisEt = 1;
        ASSERT_TRUE(saveCompetition(c, dialogs)) << "a backup needs the tables on disk";
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        // QFile closes when f goes out of scope at return, so the bytes are on disk before import
        // reads the path.
        const QString path = tmp.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    std::vector<CourseRecord> rowsOf(int route) const
    {
        std::vector<CourseRecord> out;
        for (int row : c.courseRowsOf(route))
            out.push_back(c.trat[row]);
        return out;
    }

    bool import(const QString& path, bool force = false, CourseImportSummary* summary = nullptr)
    {
        // A fresh context is built for each call over the fixture's shared competition, dialogs
        // and state. The file goes into route 1 with no kinds given, and force skips the question
        // about stored results.
        CourseContext context{c, dialogs, evaluator, state};
        return importRouteFile(context, path, 1, {}, force, summary);
    }

    QTemporaryDir tmp;
    Competition c;
    ScriptedDialogs dialogs;
    EvaluatorProgram evaluator;
    CourseState state;
};

} // namespace

TEST_F(RouteFileWorkflow, ReplacesTheRouteAndMakesItsLandingRows)
{
    // Importing this file leaves eight rows: the six points and two landing rows. None of route
    // 1's earlier rows remain. The dropped "Landing" point is reported as an information message.
    const QString path = write(QStringLiteral("plan.gpx"), gpx("<rte>" + namedPoints("rtept") + "</rte>"));
    CourseImportSummary summary;
    ASSERT_TRUE(import(path, false, &summary)) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    const std::vector<CourseRecord> rows = rowsOf(1);
    ASSERT_EQ(rows.size(), 8u) << "six points and the landing rows, nothing of the old route";
    EXPECT_EQ(rows[5].CisMi, kFinishPoint);
    EXPECT_EQ(rows[6].CisMi, kLandingPoint);
    EXPECT_EQ(rows[3].Misto, QStringLiteral("TP1 C"));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Information).join(u'|').contains(QStringLiteral("landing point left out")));
    EXPECT_EQ(describeCourseImport(summary),
              QStringLiteral("Course read from plan.gpx:\nRED route: 6 rows, 2 landing rows added"));
}

TEST_F(RouteFileWorkflow, RowsFailingTheRouteCheckLeaveTheOldRoute)
{
    // This test keeps the rows from before so it can compare Misto row by row after the refused
    // import.
    const std::vector<CourseRecord> before = rowsOf(1);
    // No FP: the points read, but the route check refuses them.
    const QString path = write(QStringLiteral("nofp.kml"),
                               kml(placemark("T/O", 49.8, 15.1) + placemark("T/O", 49.801, 15.103) +
                                   placemark("SP", 49.85, 15.15) + placemark("TP 1", 49.95, 15.3)));
    EXPECT_FALSE(import(path));
    const std::vector<CourseRecord> after = rowsOf(1);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].Misto, before[i].Misto);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).join(u'|').contains(QStringLiteral("FP")));

    // A file refused as it is read changes nothing either.
    EXPECT_FALSE(import(write(QStringLiteral("bad.gpx"), "not xml")));
    EXPECT_EQ(rowsOf(1).size(), before.size());
}

TEST_F(RouteFileWorkflow, AsksWhenStoredResultsDependOnTheRouteUnlessForced)
{
    // These add one computed detail row to route 1, giving it stored results that depend on the
    // route.
    const int detail = c.routeDetails(1).insertComputedRow();
    c.routeDetails(1).setComputed(detail, cdsED::PorSt, 3);
    c.routeDetails(1).setComputed(detail, cdsED::CasA, 0.375);
    const std::size_t before = c.courseRowsOf(1).size();
    const QString path = write(QStringLiteral("plan.gpx"), gpx("<rte>" + namedPoints("rtept", false) + "</rte>"));

    // This is the scripted answer, declining the question the import asks.
    dialogs.answers.push_back(false);
    EXPECT_FALSE(import(path));
    EXPECT_EQ(c.courseRowsOf(1).size(), before) << "declined: nothing goes";
    ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Question).size(), 1);

    // Clearing the messages means the question count below covers only the forced import.
    dialogs.messages.clear();
    EXPECT_TRUE(import(path, true)) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Question).isEmpty()) << "forced: nothing asked";
    EXPECT_EQ(c.courseRowsOf(1).size(), 8u);
}

TEST_F(RouteFileWorkflow, AKmzIsReadLikeItsKml)
{
    const std::size_t before = c.courseRowsOf(1).size();
    // This KMZ unpacks past the 16 MB limit. The error shown names both the file and the entry,
    // and route 1 keeps its rows.
    const QString bomb = write(QStringLiteral("bomb.kmz"), makeZip({{"doc.kml", "<kml>", 17 * 1024 * 1024}}));
    EXPECT_FALSE(import(bomb));
    EXPECT_EQ(c.courseRowsOf(1).size(), before);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).join(u'|').contains(QStringLiteral("bomb.kmz: doc.kml unpacks")));

    ASSERT_TRUE(import(write(QStringLiteral("plan.kmz"), makeZip({{"images/icon.png", kIcon}, {"doc.kml", kEarthKml}}))))
        << dialogs.texts().join(QLatin1Char('|')).toStdString();
    const std::vector<CourseRecord> rows = rowsOf(1);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[3].Misto, QStringLiteral("TP1 C"));
    // Rows 6 and 7 are the landing rows added after the six points of the KMZ's KML.
    EXPECT_EQ(rows[7].CisMi, kLandingPoint);
}
