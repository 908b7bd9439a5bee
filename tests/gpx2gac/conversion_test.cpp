// Whole conversions through the library: the fixtures byte for byte, what
// the evaluator reads back, and every refusal leaving the directory as it was.
#include "conversion.h"
#include "converter_test_files.h"
#include "logger_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <numbers>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace gpx2gac;
using namespace converter_testing;

namespace {

// Forwards the temporary directory's path. Each test then writes its GPX as 07.gpx unless it gives
// another name, and expects the output beside it as 07 conv.gac.
Converted convertIn(const QTemporaryDir& dir, const QByteArray& gpx, const QString& name = QStringLiteral("07.gpx"))
{
    return converter_testing::convertIn(dir.path(), gpx, name);
}

// Builds one track point with a fixed 500 m elevation, which the records show as 01640 ft.
// Latitude, longitude and time are pasted into the text as given, so malformed values reach the
// converter unchanged.
QByteArray trkpt(const char* lat, const char* lon, const char* time)
{
    return QByteArray("<trkpt lat=\"") + lat + "\" lon=\"" + lon + "\"><ele>500</ele><time>" + time + "</time></trkpt>";
}

QByteArray track(const QByteArray& points)
{
    return gpx11("<trk><trkseg>" + points + "</trkseg></trk>");
}

} // namespace

TEST(Conversion, Gpx11TrackByteForByte)
{
    QTemporaryDir dir;
    // The name has a blank, and only its last four characters are replaced: crew 07.gpx becomes
    // crew 07 conv.gac in the same directory.
    const Converted c = convertIn(dir, fixture(QStringLiteral("track_gpx11.gpx")), QStringLiteral("crew 07.gpx"));
    ASSERT_TRUE(c.result.ok) << c.result.error;
    EXPECT_EQ(c.result.outputPath, dir.filePath(QStringLiteral("crew 07 conv.gac")));
    EXPECT_EQ(c.result.fixes, 4);
    // Speeds: 0.0770 NM in 10 s, 0.0993 NM, 0.1195 NM; the route gives way
    // to the track and 10:00:18.9 shares its second with 10:00:18.6.
    EXPECT_EQ(c.output, "AXXXGPX gpx2gac\r\n"
                        "HFDTE010524\r\n"
                        "HFDTM100GPSDATUM:WGS-1984\r\n"
                        "HFFTYFRTYPE:GPX track converted by gpx2gac\r\n"
                        "I013639GSP\r\n"
                        "B0959584907123N01623456EA99999009840000\r\n"
                        "B1000084907200N01623456EA99999010000277\r\n"
                        "B1000184907290N01623520EA99999015000358\r\n"
                        "B1000284907380N01623640EA99999015000430\r\n");
}

TEST(Conversion, Gpx10TrackSouthWestAcrossMidnight)
{
    QTemporaryDir dir;
    const Converted c = convertIn(dir, fixture(QStringLiteral("track_gpx10.gpx")));
    ASSERT_TRUE(c.result.ok) << c.result.error;
    // The header carries the day the track starts on, before midnight, while the later B records
    // run on past 00:00.
    EXPECT_TRUE(c.output.contains("\r\nHFDTE311224\r\n"));
    // -3.5 m is -11 ft; a point without elevation has altitude 0. The
    // file's own speed (46.3 m/s, 90.0 kt) is taken where it gives one.
    EXPECT_EQ(bRecords(c.output), "B2359503357000S07100000WA99999-00110900\r\n"
                                  "B0000053357000S07059700WA99999032810900\r\n"
                                  "B0000253356490S07059700WA99999000000919\r\n");
}

TEST(Conversion, EvaluatorReadsPositionAltitudeAndSpeedBack)
{
    QTemporaryDir dir;
    // Twenty points a second apart put the last fix at 10:00:19, 19 × 0.025 = 0.475 minutes north
    // of 49°, exact to the thousandth of a minute the records hold.
    const Converted c = convertIn(dir, longTrack(20));
    ASSERT_TRUE(c.result.ok) << c.result.error;
    const QList<QByteArray> lines = c.output.split('\n');
    const QByteArray iRecord = lines[4].trimmed();
    const gateeval::SpeedSource speed = gateeval::speedSourceFromIRecord(iRecord.toStdString());
    EXPECT_EQ(speed.kind, gateeval::SpeedSource::Columns);
    // Splitting on LF leaves an empty element after the final CR LF, so the last B record is the
    // second-to-last element.
    const QByteArray last = lines[lines.size() - 2].trimmed();
    const gateeval::Fix fix = gateeval::parseFixRecord(last.toStdString(), 0.0, speed);
    EXPECT_EQ(fix.altitudeFt, 1476); // 450 m
    // No point carries a speed, so it comes from the positions: 0.025 NM each second is 90 kt, and
    // the tolerance allows for the tenth-of-a-knot column.
    EXPECT_NEAR(fix.speed, 90.0, 0.15);
    // The evaluator gives positions in radians; converting them to degrees compares them with the
    // generated latitude and longitude.
    EXPECT_NEAR(fix.pos.lat * 180 / std::numbers::pi, 49.0 + 19 * 0.025 / 60, 1e-5);
    EXPECT_NEAR(fix.pos.lon * 180 / std::numbers::pi, 16.0, 1e-9);
    // seconds counts from midnight of the fix's day: 10:00:19 is 36019.
    EXPECT_EQ(fix.seconds, 10 * 3600 + 19);
}

TEST(Conversion, NamespacesAndRoutes)
{
    // A single point at 49.5, 16.5 gives 4930000N and 01630000E. Its 500 m gives 01640 ft, and
    // with no earlier fix the speed is 0000. Every accepted variant below must reproduce this one
    // record.
    const QByteArray point = trkpt("49.5", "16.5", "2024-05-01T10:00:00Z");
    const QByteArray record = "B1000004930000N01630000EA99999016400000\r\n";
    // The prefixed variant turns each < into <g: and then repairs the closing tags, so acceptance
    // depends on the namespace rather than the prefix. The foreign x:trkpt, though named trkpt, is
    // passed over.
    const struct {
        const char* what;
        QByteArray gpx;
    } accepted[] = {
        {"no namespace", "<gpx version=\"1.1\"><trk><trkseg>" + point + "</trkseg></trk></gpx>"},
        {"prefixed GPX 1.1", "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:trk><g:trkseg>"
                                 + QByteArray(point).replace("<", "<g:").replace("<g:/", "</g:")
                                 + "</g:trkseg></g:trk></g:gpx>"},
        {"a timed route without a track",
         gpx11("<rte><rtept lat=\"49.5\" lon=\"16.5\"><ele>500</ele><time>2024-05-01T10:00:00Z</time></rtept></rte>")},
        {"an untimed route before the track",
         gpx11("<rte><rtept lat=\"1\" lon=\"1\"/></rte><trk><trkseg>" + point + "</trkseg></trk>")},
        // Points of another vocabulary, and time given without a zone (GPX
        // times are UTC).
        {"foreign trkpt skipped", gpx11("<trk><trkseg><x:trkpt xmlns:x=\"urn:x\" lat=\"1\" lon=\"1\"/>"
                                        + QByteArray(point).replace("Z<", "<") + "</trkseg></trk>")},
    };
    for (const auto& a : accepted) {
        QTemporaryDir dir;
        const Converted c = convertIn(dir, a.gpx);
        ASSERT_TRUE(c.result.ok) << a.what << ": " << c.result.error;
        EXPECT_EQ(bRecords(c.output), record) << a.what;
    }
}

TEST(Conversion, BadInputIsNamedAndLeavesTheOldOutputAlone)
{
    // Four cases share this message: an untimed route alone, the route and waypoint fixtures, and
    // waypoints beside a track whose segment is empty.
    const char* const kRouteOnly = "holds a route (no track with times): a flown track is needed";
    const QByteArray ok1 = trkpt("49.5", "16.5", "2024-05-01T10:00:00Z");
    const struct {
        const char* what;
        QByteArray gpx;
        const char* message;
    } cases[] = {
        {"empty", "", "is empty or holds no XML element"},
        {"not XML", "PK\x03\x04 binary", "is not well-formed XML"},
        {"not GPX", "<html><body/></html>", "is not a GPX file (its first element is <html>)"},
        {"other namespace", "<gpx xmlns=\"urn:other\"/>", "is not GPX 1.0 or 1.1"},
        {"no points", gpx11("<metadata/><trk><trkseg/></trk>"), "holds no track points"},
        {"cut off", track(ok1).left(200), "is not well-formed XML"},
        {"broken after the points", track(ok1 + ok1).replace("</trk>", "</trx>"), "is not well-formed XML"},
        {"no time", track(ok1 + "<trkpt lat=\"49.6\" lon=\"16.5\"><ele>1</ele></trkpt>"),
         "track point 2 (line 3) has no time"},
        {"times back", track(ok1 + "\n" + trkpt("49.6", "16.5", "2024-05-01T09:59:59.500Z")),
         "track point 2 (line 4) has time 2024-05-01T09:59:59.500Z, earlier than the point before it "
         "(2024-05-01T10:00:00.000Z)"},
        {"bad time", track(trkpt("49.5", "16.5", "yester\tday")),
         "track point 1 (line 3) has an unreadable time \"yester?day\""},
        {"date without time", track(trkpt("49.5", "16.5", "2024-05-01")), "has an unreadable time \"2024-05-01\""},
        {"bad elevation", track("<trkpt lat=\"49.5\" lon=\"16.5\"><ele>high</ele></trkpt>"),
         "has an unreadable elevation \"high\""},
        {"latitude out of range", track(trkpt("90.000001", "16.5", "2024-05-01T10:00:00Z")),
         "track point 1 (line 3) has lat \"90.000001\" out of range"},
        {"longitude out of range", track(trkpt("1", "-180.01", "2024-05-01T10:00:00Z")), "has lon \"-180.01\""},
        {"no longitude", track("<trkpt lat=\"1\"/>"), "has no lon attribute"},
        {"bad latitude", track(trkpt("N49", "16", "2024-05-01T10:00:00Z")), "has an unreadable lat \"N49\""},
        {"untimed route only", gpx11("<rte><rtept lat=\"1\" lon=\"1\"/></rte>"), kRouteOnly},
        {"route only", fixture(QStringLiteral("route_only.gpx")), kRouteOnly},
        {"waypoints only", fixture(QStringLiteral("waypoints_only.gpx")), kRouteOnly},
        {"waypoints and an empty track", gpx11("<wpt lat=\"1\" lon=\"1\"/><trk><trkseg/></trk>"), kRouteOnly},
        // A route with times is a track kept as a route: its faults count.
        {"partly timed route",
         gpx11("<rte><rtept lat=\"1\" lon=\"1\"><time>2024-05-01T10:00:00Z</time></rtept><rtept lat=\"1\" lon=\"2\"/></rte>"),
         "route point 2 (line 3) has no time"},
        {"bad speed", track("<trkpt lat=\"49.5\" lon=\"16.5\"><speed>fast</speed></trkpt>"),
         "track point 1 (line 3) has an unreadable speed \"fast\""},
        {"negative speed", track("<trkpt lat=\"49.5\" lon=\"16.5\"><speed>-1</speed></trkpt>"), "has speed \"-1\" out of range"},
        {"course out of range", track("<trkpt lat=\"49.5\" lon=\"16.5\"><course>400</course></trkpt>"),
         "has course \"400\" out of range"},
    };
    // Each case starts with an old output holding OLD. After the refusal the directory must list
    // only that file and the input, with OLD unchanged. So nothing is written or replaced before
    // the whole input has been checked, including the case broken after its points.
    for (const auto& c : cases) {
        QTemporaryDir dir;
        writeBytes(dir.filePath(QStringLiteral("07 conv.gac")), "OLD");
        const Converted r = convertIn(dir, c.gpx);
        EXPECT_FALSE(r.result.ok) << c.what;
        // The error starts with the full input path and a colon, so dir.filePath is given the
        // whole prefix 07.gpx: .
        EXPECT_TRUE(r.result.error.startsWith(dir.filePath(QStringLiteral("07.gpx: ")))) << r.result.error;
        EXPECT_TRUE(r.result.error.contains(QString::fromLatin1(c.message))) << c.what << ": " << r.result.error;
        EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("07 conv.gac"), QStringLiteral("07.gpx")}))
            << c.what;
        EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("07 conv.gac"))), "OLD") << c.what;
    }
}

TEST(Conversion, InputThatCannotBeReadIsRefused)
{
    QTemporaryDir dir;
    // A directory and a FIFO that carry the .gpx extension pass the name check and must be refused
    // by their kind. track.xml is a regular, valid track refused only for its name.
    QDir(dir.path()).mkdir(QStringLiteral("folder.gpx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.gpx"))).constData(), 0600), 0);
    writeBytes(dir.filePath(QStringLiteral("track.xml")), track(trkpt("1", "1", "2024-05-01T10:00:00Z")));
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"missing.gpx", "missing.gpx: No such file or directory"},
        {"folder.gpx", "folder.gpx: is a directory"},
        {"fifo.gpx", "fifo.gpx: is not a regular file"}, // must not wait for a writer
        {"track.xml", "track.xml: the name does not end in .gpx"},
    };
    // No case may create an output or a temporary file, so the listing is compared before and
    // after.
    const QStringList before = entries(dir.path());
    for (const auto& c : cases) {
        // convertIn would create the input by writing it, so the library function is called
        // directly on the paths as prepared.
        const ConversionResult r = convertGpxFile(dir.filePath(QString::fromLatin1(c.name)));
        EXPECT_FALSE(r.ok) << c.name;
        // Only the ending is compared, since the message is preceded by the directory path; the
        // missing-file text is the system's error string.
        EXPECT_TRUE(r.error.endsWith(QString::fromLatin1(c.message))) << r.error;
    }
    EXPECT_EQ(entries(dir.path()), before);
}

TEST(Conversion, OutputThatIsNotARegularFileIsRefusedByName)
{
    QTemporaryDir dir;
    const QByteArray gpx = track(trkpt("1", "1", "2024-05-01T10:00:00Z"));
    // The link cases point at this ordinary file, and it must still read KEEP afterwards, so
    // nothing was written through a link.
    const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
    writeBytes(target, "KEEP");
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        const char* message;
    } cases[] = {
        {"directory", [](const QString& p) { QDir().mkdir(p); }, "is a directory"},
        {"FIFO", [](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); }, "is a FIFO"},
        {"link", [&](const QString& p) { QFile::link(target, p); }, "is a symbolic link; it is not written through"},
        {"dangling link", [&](const QString& p) { QFile::link(dir.filePath(QStringLiteral("nothing")), p); },
         "is a symbolic link; it is not written through"},
    };
    // Each case first prepares the output name '<what> conv.gac' and then writes a valid
    // '<what>.gpx', so only the output's kind can cause the refusal.
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.what);
        const QString output = dir.filePath(name + QStringLiteral(" conv.gac"));
        c.make(output);
        writeBytes(dir.filePath(name + QStringLiteral(".gpx")), gpx);
        const ConversionResult r = convertGpxFile(dir.filePath(name + QStringLiteral(".gpx")));
        EXPECT_FALSE(r.ok) << c.what;
        // Unlike input errors, this message is the output path, one blank and the reason, with no
        // colon.
        EXPECT_EQ(r.error, output + u' ' + QString::fromLatin1(c.message));
    }
    EXPECT_EQ(readBytes(target), "KEEP");
    // The dangling link points at nothing, and the conversion must not create that target through
    // it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nothing"))));
    // entries lists hidden names too, so a dot-named file left by the write would show here.
    for (const QString& name : entries(dir.path()))
        EXPECT_FALSE(name.startsWith(u'.')) << name; // no temporary file left
}

TEST(Conversion, ReplacesAnOldOutputKeepingItsMode)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("07 conv.gac"));
    writeBytes(old, "OLD");
    // Owner read-write plus group read is mode 0640, which the replaced file must keep.
    ASSERT_TRUE(QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const Converted c = convertIn(dir, track(trkpt("1", "1", "2024-05-01T10:00:00Z")));
    ASSERT_TRUE(c.result.ok) << c.result.error;
    EXPECT_TRUE(c.output.startsWith("AXXX"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(old).constData(), &st), 0);
    // Masking with 0777 drops the file-type bits of st_mode and keeps the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Exactly two names remain, so the new output took the old one's name and no other file was
    // left.
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("07 conv.gac"), QStringLiteral("07.gpx")}));
}
