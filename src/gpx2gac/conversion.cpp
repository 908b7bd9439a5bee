/*
 * Converts one GPX file into a logger file beside it. convertGpxFile opens the input and an
 * AtomicOutput, then reads the file once with a Stream Conversion that writes fixes as points
 * arrive. If that run finds pieces out of time order, the input is rewound, the output emptied,
 * and a Join Conversion reads the file again, collecting the track points to sort and write at the
 * end. Each written point passes through a FixSequence that refuses it, drops it or makes it a
 * fix. Only a run with no error commits the output; otherwise the AtomicOutput destructor discards
 * it.
 */
#include "conversion.h"
#include "atomic_output.h"
#include "fix_sequence.h"
#include "gac_records.h"
#include "gpx_reader.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <vector>

#include <sys/stat.h>

namespace gpx2gac {

namespace {

// Appended after the four characters of ".gpx" are cut off.
const QString kSuffix = QStringLiteral(" conv.gac");

const QString kRouteOnly = QStringLiteral("holds a route (no track with times): a flown track is needed");
// Ends the first reading early; never shown.
const QString kJoinNeeded = QStringLiteral("(pieces out of time order)");

// Writes the fixes of the track points; a file without track points gives
// those of its timed route points, for devices that store a flown track as
// a route. Route faults therefore count only when no track follows.
//
// Tracks and segments are usually written one after the other, and are then
// converted as they are read (Stream). When a piece starts before the time
// already reached, as overlapping or reordered tracks do, the file is read
// again (Join): all track points are kept, sorted by time, and a point in a
// second already written (a fix repeated by the overlap) is dropped.
class Conversion {
public:
    enum class Mode { Stream, Join };
    Conversion(AtomicOutput& output, Mode mode) : output_(output), mode_(mode) {}

    QString onPoint(const GpxPoint& point)
    {
        // Route points are converted only while no track point has been seen and no route error
        // has occurred; the first route error freezes the route part, and only finish() reports
        // it.
        if (point.kind == PointKind::Route) {
            if (trackPoints_ == 0 && routeError_.isEmpty()) {
                ++routePoints_;
                routeTimed_ = routeTimed_ || point.utcMs.has_value();
                routeError_ = add(point);
            }
            return {};
        }
        // trackPoints_ counts every track point. The first one after route points discards what
        // the route wrote: the sequence, the counters and the output all start again empty.
        if (trackPoints_++ == 0 && routePoints_ > 0)
            if (QString error = restart(); !error.isEmpty())
                return error;
        // Tracks are counted whenever the number changes, so points of tracks 1, 2 and then 1
        // again give tracks_ = 3; segments are counted the same way.
        if (point.track != track_) {
            track_ = point.track;
            ++tracks_;
        }
        const bool newSegment = point.segment != segment_;
        if (newSegment) {
            segment_ = point.segment;
            ++segments_;
        }
        return mode_ == Mode::Stream ? stream(point, newSegment) : collect(point, newSegment);
    }

    QString finish()
    {
        if (trackPoints_ > 0)
            return mode_ == Mode::Join ? writeJoined() : QString();
        // A route error is reported only if some route point had a time; an untimed route gives
        // kRouteOnly instead.
        if (!routeError_.isEmpty())
            return routeTimed_ ? routeError_ : kRouteOnly;
        if (routePoints_ > 0)
            return {};
        // A file with only waypoints is reported as a route, and one with nothing at all as
        // holding no track points.
        return waypoints_ > 0 ? kRouteOnly : QStringLiteral("holds no track points");
    }

    void setWaypoints(qint64 count) { waypoints_ = count; }
    bool joinNeeded() const { return joinNeeded_; }
    qint64 fixes() const { return fixes_; }
    qint64 dropped() const { return dropped_; }
    int tracks() const { return tracks_; }
    int segments() const { return segments_; }
    // The output, not the GPX file, stopped the conversion.
    bool writeFailed() const { return writeFailed_; }

private:
    QString stream(const GpxPoint& point, bool newSegment)
    {
        const std::optional<qint64> reached = sequence_.lastMs();
        // Only the first point of a new segment is checked against the last fix written; a step
        // back inside a segment is left to FixSequence.
        if (newSegment && reached && point.utcMs && *point.utcMs < *reached) {
            joinNeeded_ = true;
            // read() and convertGpxFile test joinNeeded_; the returned text only stops this first
            // reading.
            return kJoinNeeded;
        }
        return add(point);
    }

    // Within a segment times still must not go back: that is a damaged
    // recording, not pieces to join.
    QString collect(const GpxPoint& point, bool newSegment)
    {
        // segmentOrder_ is restarted at each segment, so order is checked only inside a segment,
        // and the accepted point is stored unchanged for writeJoined.
        if (newSegment)
            segmentOrder_.restart();
        const FixSequence::Step step = segmentOrder_.next(point);
        if (step.outcome == FixSequence::Outcome::Refused)
            return step.error;
        points_.push_back(point);
        return {};
    }

    QString writeJoined()
    {
        // Stable: of points at one time the first in the file is kept.
        std::stable_sort(points_.begin(), points_.end(),
                         [](const GpxPoint& a, const GpxPoint& b) { return *a.utcMs < *b.utcMs; });
        // After sorting, sequence_ in add() drops each point that falls in a second already
        // written, which gives the dropped count.
        for (const GpxPoint& point : points_)
            if (QString error = add(point); !error.isEmpty())
                return error;
        return {};
    }

    QString add(const GpxPoint& point)
    {
        const FixSequence::Step step = sequence_.next(point);
        if (step.outcome == FixSequence::Outcome::Refused)
            return step.error;
        if (step.outcome == FixSequence::Outcome::Dropped) {
            ++dropped_;
            return {};
        }
        // The header is written just before the first fix and is dated by that fix's UTC day.
        const bool first = fixes_++ == 0;
        if (first && !output_.write(headerRecords(QDateTime::fromSecsSinceEpoch(step.fix.utcSeconds, Qt::UTC).date())))
            return outputFailed();
        if (!output_.write(fixRecord(step.fix)))
            return outputFailed();
        return {};
    }

    QString outputFailed()
    {
        // writeFailed_ lets convertGpxFile return the output's own error text without the GPX path
        // in front.
        writeFailed_ = true;
        return output_.error();
    }

    QString restart()
    {
        sequence_.restart();
        fixes_ = 0;
        dropped_ = 0;
        return output_.discardAll() ? QString() : outputFailed();
    }

    AtomicOutput& output_;
    const Mode mode_;
    FixSequence sequence_;
    // Used only in Join mode to check order within each segment; sequence_ produces the fixes that
    // are written.
    FixSequence segmentOrder_;
    std::vector<GpxPoint> points_;
    qint64 trackPoints_ = 0;
    qint64 routePoints_ = 0;
    qint64 waypoints_ = 0;
    qint64 fixes_ = 0;
    qint64 dropped_ = 0;
    int track_ = 0, tracks_ = 0;
    int segment_ = 0, segments_ = 0;
    bool routeTimed_ = false;
    QString routeError_;
    bool joinNeeded_ = false;
    bool writeFailed_ = false;
};

// A FIFO or device would block or never end; only a regular file is read.
QString unreadableReason(const QString& path)
{
    struct stat st;
    // A path that stat cannot reach is let through, so that the message from QFile::open explains
    // it.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {}; // opening says why
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("is a directory");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("is not a regular file");
    return {};
}

QString read(QFile& input, Conversion& conversion)
{
    GpxContents contents;
    QString error = readGpx(input, [&](const GpxPoint& p) { return conversion.onPoint(p); }, &contents);
    // After the join marker the rest of this reading is abandoned: finish is skipped and no
    // waypoint count is set, because the file is read again.
    if (conversion.joinNeeded())
        return error;
    // A device read error is reported only when parsing itself reported none.
    if (error.isEmpty() && input.error() != QFileDevice::NoError)
        error = input.errorString();
    if (error.isEmpty()) {
        conversion.setWaypoints(contents.waypoints);
        error = conversion.finish();
    }
    return error;
}

ConversionResult failed(const QString& path, const QString& why)
{
    ConversionResult r;
    r.error = path + QStringLiteral(": ") + why;
    return r;
}

} // namespace

std::optional<QString> convertedFilePath(const QString& gpxPath)
{
    if (!gpxPath.endsWith(QStringLiteral(".gpx"), Qt::CaseInsensitive))
        return std::nullopt;
    // chopped(4) removes ".gpx" in any case: "/logs/crew 07.GPX" gives "/logs/crew 07 conv.gac".
    return gpxPath.chopped(4) + kSuffix;
}

ConversionResult convertGpxFile(const QString& gpxPath)
{
    const std::optional<QString> outputPath = convertedFilePath(gpxPath);
    if (!outputPath)
        return failed(gpxPath, QStringLiteral("the name does not end in .gpx"));
    if (const QString why = unreadableReason(gpxPath); !why.isEmpty())
        return failed(gpxPath, why);
    QFile input(gpxPath);
    if (!input.open(QIODevice::ReadOnly))
        return failed(gpxPath, input.errorString());

    // The output is opened before any reading, so a refused final name fails before parsing
    // starts.
    AtomicOutput output(*outputPath);
    if (!output.open()) {
        ConversionResult r;
        r.error = output.error();
        return r;
    }
    Conversion streamed(output, Conversion::Mode::Stream);
    std::optional<Conversion> joined;
    QString error = read(input, streamed);
    if (streamed.joinNeeded()) {
        // The second reading needs both the input rewound and the output emptied; the input's
        // error is preferred when there is one, since it names the GPX file.
        if (!input.seek(0) || !output.discardAll()) {
            ConversionResult r;
            r.error = input.error() != QFileDevice::NoError ? gpxPath + QStringLiteral(": ") + input.errorString()
                                                            : output.error();
            return r;
        }
        joined.emplace(output, Conversion::Mode::Join);
        error = read(input, *joined);
    }
    // The result comes from whichever Conversion read last.
    Conversion& conversion = joined ? *joined : streamed;
    // A write failure's text already names the output file, so it is returned without the GPX
    // path.
    if (conversion.writeFailed()) {
        ConversionResult r;
        r.error = error;
        return r;
    }
    if (!error.isEmpty())
        return failed(gpxPath, error);
    // Every earlier return destroys output uncommitted, which removes the temporary file; only
    // this commit puts the new file in place.
    if (!output.commit()) {
        ConversionResult r;
        r.error = output.error();
        return r;
    }
    ConversionResult r;
    r.ok = true;
    r.outputPath = *outputPath;
    r.fixes = conversion.fixes();
    r.dropped = conversion.dropped();
    r.tracks = conversion.tracks();
    r.segments = conversion.segments();
    return r;
}

QString summary(const ConversionResult& result)
{
    // One fix reads "1 fix"; tracks_ is 0 only when a route was converted, which picks "from a
    // route" below.
    QString text = result.outputPath + QStringLiteral(": ")
                   + (result.fixes == 1 ? QStringLiteral("1 fix") : QStringLiteral("%1 fixes").arg(result.fixes));
    if (result.tracks == 0)
        text += QStringLiteral(" from a route");
    else if (result.tracks == 1 && result.segments == 1)
        text += QStringLiteral(" from 1 track");
    else if (result.tracks == 1)
        text += QStringLiteral(" from 1 track of %1 segments joined in time order").arg(result.segments);
    else if (result.segments == result.tracks)
        text += QStringLiteral(" from %1 tracks joined in time order").arg(result.tracks);
    else
        text += QStringLiteral(" from %1 tracks (%2 segments) joined in time order").arg(result.tracks).arg(result.segments);
    // Points dropped in Join mode are added as a clause after a semicolon, singular for exactly
    // one.
    if (result.dropped == 1)
        text += QStringLiteral("; 1 point in a second already written was dropped");
    else if (result.dropped > 1)
        text += QStringLiteral("; %1 points in a second already written were dropped").arg(result.dropped);
    return text;
}

} // namespace gpx2gac
