#pragma once

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace gpx2gac {

enum class PointKind { Track, Route };

struct GpxPoint {
    PointKind kind = PointKind::Track;
    qint64 number = 0; // 1-based among the points of its kind
    qint64 line = 0;   // where its element starts in the file
    double latDeg = 0.0;
    double lonDeg = 0.0;
    std::int64_t latThousandths = 0; // of a minute, exactly rounded from the text
    std::int64_t lonThousandths = 0;
    std::optional<double> elevationM;
    std::optional<qint64> utcMs; // milliseconds since 1970-01-01 UTC
    std::optional<double> speedMs;   // GPX 1.0 <speed>, metres a second
    std::optional<double> courseDeg; // GPX 1.0 <course>, degrees true
    // Which <trk> and <trkseg> the point is in, counted 1, 2, ... over the
    // file (0 for route points), so a reader can tell the pieces apart.
    int track = 0;
    int segment = 0;
};

// What a reading found besides the points it handed on.
struct GpxContents {
    qint64 waypoints = 0;
};

// "track point 12 (line 57)", for messages.
QString describe(const GpxPoint& point);

// Called for each point in file order; a non-empty return stops the reading
// and becomes its result.
using PointHandler = std::function<QString(const GpxPoint&)>;

// Reads track points (trk/trkseg/trkpt) and route points (rte/rtept) of a
// GPX 1.0 or 1.1 document, or one without a namespace, as a stream: memory
// stays flat whatever the size. Waypoints are only counted. Elements of
// other namespaces (extensions) are passed over. Returns the first error,
// empty when the whole document was read and is well-formed.
QString readGpx(QIODevice& in, const PointHandler& onPoint, GpxContents* contents = nullptr);

} // namespace gpx2gac
