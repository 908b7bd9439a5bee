// GPX files as converters and apps write them: a flight in several tracks
// or segments, overlapping or out of order, and files that hold no flown
// track at all.
#include "conversion.h"
#include "converter_test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace gpx2gac;
using namespace converter_testing;

namespace {

// Time columns of the B records, joined by blanks.
QByteArray fixTimes(const QByteArray& output)
{
    // The time sits in columns 2 to 7 of each B record, so 100025 stands for 10:00:25; the empty
    // element after the last LF is skipped.
    QByteArrayList times;
    for (const QByteArray& line : bRecords(output).split('\n'))
        if (!line.isEmpty())
            times << line.mid(1, 6);
    return times.join(' ');
}

QByteArray trkpt(const char* lat, const char* time)
{
    // Every point has longitude 16.5, a 450 m elevation and a UTC time on 1 May 2024, so the cases
    // differ only in latitude and clock time.
    return QByteArray("<trkpt lat=\"") + lat + "\" lon=\"16.5\"><ele>450</ele><time>2024-05-01T" + time
           + "Z</time></trkpt>\n";
}

QByteArray trk(const QByteArray& points)
{
    return "<trk><trkseg>\n" + points + "</trkseg></trk>\n";
}

} // namespace

TEST(Joining, PiecesOfOneFlightBecomeOneTrackInTimeOrder)
{
    // tracks and segments count the pieces read from the file, and dropped counts points whose
    // second already had a fix. The summary names segments only when they outnumber tracks: "1
    // track of 2 segments" or "2 tracks (3 segments)", while two tracks with two segments read
    // just "2 tracks".
    const struct {
        const char* what;
        QByteArray gpx;
        QByteArray times;
        int tracks, segments;
        qint64 dropped;
        const char* summary;
    } cases[] = {
        {"two tracks one after the other", fixture(QStringLiteral("two_tracks.gpx")),
         "100000 100005 100010 100025 100030", 2, 2, 0, "07 conv.gac: 5 fixes from 2 tracks joined in time order"},
        {"one track in two segments", fixture(QStringLiteral("one_track_two_segments.gpx")),
         "100000 100005 100020 100025", 1, 2, 0, "07 conv.gac: 4 fixes from 1 track of 2 segments joined in time order"},
        // The second track repeats 10:00:20 to 10:00:40 and adds 10:00:25.
        {"overlapping tracks", fixture(QStringLiteral("overlapping_tracks.gpx")),
         "100000 100010 100020 100025 100030 100040 100050 100100", 2, 2, 3,
         "07 conv.gac: 8 fixes from 2 tracks joined in time order; 3 points in a second already written were dropped"},
        {"the later track first",
         gpx11(trk(trkpt("49.52", "10:01:00") + trkpt("49.53", "10:01:10"))
               + trk(trkpt("49.50", "10:00:00") + trkpt("49.51", "10:00:10"))),
         "100000 100010 100100 100110", 2, 2, 0, "07 conv.gac: 4 fixes from 2 tracks joined in time order"},
        {"segments out of order in two tracks",
         gpx11("<trk><trkseg>" + trkpt("49.53", "10:00:30") + "</trkseg><trkseg>" + trkpt("49.50", "10:00:00")
               + "</trkseg></trk>" + trk(trkpt("49.52", "10:00:20") + trkpt("49.54", "10:00:40"))),
         "100000 100020 100030 100040", 2, 3, 0, "07 conv.gac: 4 fixes from 2 tracks (3 segments) joined in time order"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const Converted r = convertIn(dir.path(), c.gpx);
        ASSERT_TRUE(r.result.ok) << c.what << ": " << r.result.error;
        EXPECT_EQ(fixTimes(r.output), c.times) << c.what;
        EXPECT_EQ(r.result.tracks, c.tracks) << c.what;
        EXPECT_EQ(r.result.segments, c.segments) << c.what;
        EXPECT_EQ(r.result.dropped, c.dropped) << c.what;
        // A copy with a relative outputPath keeps the temporary directory out of the summary text
        // compared below.
        ConversionResult relative = r.result;
        relative.outputPath = QStringLiteral("07 conv.gac");
        EXPECT_EQ(summary(relative), QString::fromLatin1(c.summary)) << c.what;
        // However many pieces the file has, a single header with one HFDTE date is written.
        EXPECT_EQ(r.output.count("\r\nHFDTE010524\r\n"), 1) << "one header: " << c.what;
    }
}

TEST(Joining, SpeedFollowsTheJoinedOrder)
{
    // 10:00:25 comes from the second track but follows 10:00:20 of the
    // first: 0.001 degrees of latitude (0.0600 NM) in 5 s is 43.2 kt.
    QTemporaryDir dir;
    const Converted r = convertIn(dir.path(), fixture(QStringLiteral("overlapping_tracks.gpx")));
    ASSERT_TRUE(r.result.ok) << r.result.error;
    // Splitting on LF keeps the CR at each record's end, hence the \r in the suffixes below; the
    // size check guards the indexing of records 3 and 4.
    const QByteArrayList records = bRecords(r.output).split('\n');
    ASSERT_GE(records.size(), 5);
    EXPECT_TRUE(records[3].startsWith("B100025")) << records[3].constData();
    EXPECT_TRUE(records[3].endsWith("0432\r")) << records[3].constData();
    // The speed column 0432 is 43.2 kt; the next fix, at 10:00:30, shows the same.
    EXPECT_TRUE(records[4].endsWith("0432\r")) << records[4].constData();
}

TEST(Joining, TimeGoingBackInsideOneSegmentIsStillRefused)
{
    // The join reads the file a second time; a damaged segment is refused
    // then as it is without a join, and the old output stays.
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("07 conv.gac")), "OLD");
    const QByteArray gpx = gpx11(trk(trkpt("49.52", "10:01:00") + trkpt("49.53", "10:01:10"))
                                 + trk(trkpt("49.50", "10:00:00") + trkpt("49.51", "09:59:00")));
    const Converted r = convertIn(dir.path(), gpx);
    EXPECT_FALSE(r.result.ok);
    EXPECT_TRUE(r.result.error.contains(QStringLiteral("track point 4 (line 9) has time 2024-05-01T09:59:00.000Z, "
                                                       "earlier than the point before it")))
        << r.result.error;
    // The refusal leaves the old output as it was and adds no file.
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("07 conv.gac"))), "OLD");
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("07 conv.gac"), QStringLiteral("07.gpx")}));
}

TEST(Joining, AFileWithoutAFlownTrackSaysItHoldsARoute)
{
    for (const char* name : {"route_only.gpx", "waypoints_only.gpx"}) {
        QTemporaryDir dir;
        const Converted r = convertIn(dir.path(), fixture(QString::fromLatin1(name)));
        // The error is compared whole: the full input path, a colon and the route message.
        EXPECT_EQ(r.result.error,
                  dir.filePath(QStringLiteral("07.gpx: holds a route (no track with times): a flown track is needed")))
            << name;
        // Only the input remains, so a refused conversion without an earlier output leaves no file
        // behind.
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("07.gpx")}) << name;
    }
}
