#include "logger_reader.h"
#include "line_reader.h"
#include "text_fields.h"

#include <algorithm>
#include <cmath>

namespace gateeval {

namespace {
constexpr double kFeetPerMetre = 3.28084;

int feet(double value)
{
    return toInt32(value);
}

// Singles as the record holds them; a declared field can be wider than a
// float's range.
float toFloat(double v)
{
    // Clamping keeps the value inside float range before the cast.
    return static_cast<float>(std::clamp(v, -1e30, 1e30));
}
} // namespace

SpeedSource speedSourceFromIRecord(std::string_view line)
{
    SpeedSource derived;
    derived.kind = SpeedSource::Derived;
    // Columns 2-3 give the number of 7-column entries that start at column 4, each holding start,
    // end and a three-letter code; the second entry, for example, has its code at columns 15-17.
    const int count = toInt16(columnNumber(line, 2, 3));
    for (int k = 0; k < count; ++k) {
        const int at = 4 + 7 * k;
        const std::string_view code = column(line, at + 4, at + 6);
        // A line too short for the next code ends the scan, and the speed is then derived.
        if (code.size() < 3)
            break;
        if (code == "GSP") {
            SpeedSource s;
            s.first = toInt16(columnNumber(line, at, at + 1));
            s.last = toInt16(columnNumber(line, at + 2, at + 3));
            return s;
        }
    }
    return derived;
}

Fix parseFixRecord(std::string_view line, double lonOffsetDeg, const SpeedSource& speed)
{
    Fix f;
    const std::string_view time = column(line, 2, 7);
    for (size_t i = 0; i < time.size(); ++i)
        f.time[i] = (time[i] >= '0' && time[i] <= '9') ? time[i] : '0';
    f.seconds = toInt32(columnNumber(line, 2, 3) * 3600 + columnNumber(line, 4, 5) * 60 + columnNumber(line, 6, 7));

    // Degrees plus thousandths of minutes: "4912345" gives 49 + 12345 / 60000 = 49.20575 degrees.
    double lat = columnNumber(line, 8, 9) + columnNumber(line, 10, 14) / 60000.0;
    if (column(line, 15, 15) == "S")
        lat = -lat;
    double lon = columnNumber(line, 16, 18) + columnNumber(line, 19, 23) / 60000.0;
    if (column(line, 24, 24) == "W")
        lon = -lon;
    f.pos = GeoPoint::fromRadians(degToRad(lat), degToRad(lon + lonOffsetDeg));

    const std::string_view pressureField = column(line, 26, 30);
    const std::int32_t pressure = toInt32(columnNumber(line, 26, 30));
    const float second = static_cast<float>(columnNumber(line, 31, 35));
    // A pressure field of "00000" uses the second field as metres converted to feet; 99999 takes
    // the second field unconverted; any other pressure is converted from metres.
    if (pressureField == "00000")
        f.altitudeFt = feet(second * kFeetPerMetre); // no pressure sensor: GNSS metres
    else if (pressure == 99999)
        f.altitudeFt = feet(second);
    else
        f.altitudeFt = feet(pressure * kFeetPerMetre);

    if (speed.kind == SpeedSource::Columns)
        f.speed = toFloat(columnNumber(line, speed.first, speed.last) / 10.0);
    return f;
}

std::int64_t FlightClock::seconds(std::int64_t clockSeconds)
{
    constexpr std::int64_t kDay = 24 * 3600;
    std::int64_t t = day_ + clockSeconds;
    // A time more than 12 hours behind the last one is taken as past midnight: with the last at
    // 86000 s, a reading of 100 becomes 100 + 86400 = 86500.
    if (started_ && t < last_ - kDay / 2) {
        day_ += kDay;
        t += kDay;
    }
    started_ = true;
    last_ = t;
    return t;
}

std::string crewNumber(std::string_view path)
{
    const size_t sep = path.find_last_of("/\\");
    const std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    // Only the first two characters count: "7A.igc" gives 7, then "007"; the value is truncated
    // and clamped to 0..99.
    const double value = leadingNumber(name.substr(0, std::min<size_t>(2, name.size())));
    return zeroPadded(roundClamped(std::trunc(value), 0, 99), 3);
}

bool readLoggerFile(std::FILE* file, FlightEvaluation& evaluation, const Course& course, LineSink& log)
{
    LineReader reader(file);
    SpeedSource speed;
    bool firstSeen = false;
    std::string firstTime;
    long counted = 0;
    FlightClock clock;
    Fix before, previous, reference;
    // Latitude pi radians is never a real fix, so the first fix is never dropped as a repeat.
    previous.pos = GeoPoint::fromRadians(kPi, 0.0); // no real fix lies there
    previous.time = "000000";
    before = previous;

    std::string_view line;
    while (!evaluation.finished() && reader.next(line)) {
        if (line.empty())
            continue;
        if (line[0] == 'I') {
            speed = speedSourceFromIRecord(line);
            continue;
        }
        if (line[0] != 'B')
            continue;
        const std::string_view time = column(line, 2, 7);
        if (!firstSeen) {
            firstSeen = true;
            firstTime.assign(time);
            // The log header is written once, and the clock is seeded with the first record's
            // time.
            for (int i = 0; i < 15; ++i)
                log.line(" ");
            log.line(evaluation.crew() + "*");
            clock.seconds(parseFixRecord(line, course.lonOffsetDeg, speed).seconds);
        }
        // Every record with the first record's time is skipped, the first one included.
        if (time == firstTime)
            continue;
        Fix fix = parseFixRecord(line, course.lonOffsetDeg, speed);
        fix.seconds = clock.seconds(fix.seconds);
        // A repeated position is dropped without counting, so its time never enters a speed.
        if (fix.pos.lat == previous.pos.lat && fix.pos.lon == previous.pos.lon)
            continue;
        ++counted;
        if (speed.kind == SpeedSource::Derived && counted > 1) {
            const std::int64_t dt = fix.seconds - reference.seconds;
            // Speed in knots from the reference fix: 0.5 nm in 30 s gives 0.5 * 3600 / 30 = 60.
            fix.speed = dt > 0 ? toFloat(distanceNm(reference.pos, fix.pos) * 3600.0 / static_cast<double>(dt)) : 0.0f;
        }
        // The first counted fix only becomes the reference, and the second becomes previous; from
        // the third on, each fix is evaluated with the two before it.
        if (counted == 1) {
            reference = fix;
            continue;
        }
        if (counted > 2) {
            evaluation.processFix(before, previous, fix);
            before = previous;
        }
        previous = fix;
        reference = fix;
    }
    // False only when the reader found UTF-16 text.
    return !reader.utf16();
}

} // namespace gateeval
