#pragma once

#include "gpx_reader.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace gpx2gac {

// One fix record to write.
struct GacFix {
    qint64 utcSeconds = 0; // since 1970-01-01 UTC
    std::int64_t latThousandths = 0;
    std::int64_t lonThousandths = 0;
    int altitudeFt = 0;  // GNSS altitude
    int speedTenths = 0; // ground speed from the fix before, tenths of a knot
};

// Turns timed points into fixes one by one: times must not go back, a point
// in the same second as the fix before is dropped (the records hold whole
// seconds, as loggers write one fix a second at most), and the ground speed
// is taken from the point, or else worked out from the distance to the fix
// before.
class FixSequence {
public:
    enum class Outcome { Fix, Dropped, Refused };
    struct Step {
        Outcome outcome = Outcome::Refused;
        GacFix fix;
        QString error; // names the point
    };

    Step next(const GpxPoint& point);
    void restart() { *this = FixSequence(); }
    // The time of the last point taken or dropped, if any.
    std::optional<qint64> lastMs() const { return started_ ? std::optional<qint64>(lastMs_) : std::nullopt; }

private:
    bool started_ = false;
    qint64 lastMs_ = 0;
    GacFix last_;
    double lastLatDeg_ = 0.0;
    double lastLonDeg_ = 0.0;
};

// Great-circle distance in nautical miles between two points in degrees.
double distanceNm(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg);

// Elevation in metres as whole feet that fit the five columns of the record.
int altitudeFeet(double metres);

} // namespace gpx2gac
