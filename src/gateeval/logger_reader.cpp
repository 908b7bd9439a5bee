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
    return static_cast<float>(std::clamp(v, -1e30, 1e30));
}
} // namespace

SpeedSource speedSourceFromIRecord(std::string_view line)
{
    SpeedSource derived;
    derived.kind = SpeedSource::Derived;
    // Columns 2-3 give the number of entries; each takes seven columns from column 4: start
    // column, end column and a three-letter code. In I013638GSP the single entry gives columns 36
    // to 38.
    const int count = toInt16(columnNumber(line, 2, 3));
    for (int k = 0; k < count; ++k) {
        const int at = 4 + 7 * k;
        const std::string_view code = column(line, at + 4, at + 6);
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

namespace {
// The fields of a B record, read as columnNumber() reads them.
struct FixFields {
    std::int32_t seconds;
    double latDeg, latMin, lonDeg, lonMin, pressure, second;
    bool south, west, noPressure;
};

// Value of `n` ASCII digits, or -1 when one is not a digit.
long digitsAt(const char* p, int n)
{
    long v = 0;
    for (int i = 0; i < n; ++i) {
        // Unsigned wrap turns any byte below '0' into a huge value, so one test rejects both sides
        // of the digit range.
        const unsigned d = static_cast<unsigned char>(p[i]) - static_cast<unsigned>('0');
        if (d > 9)
            return -1;
        v = v * 10 + static_cast<long>(d);
    }
    return v;
}

// Records as loggers write them: every field complete and all digits. The
// values are those columnNumber() gives, so both ways read alike.
bool plainFields(std::string_view line, FixFields& f)
{
    // Zero-based layout: time at 1-6, latitude 7-13 with N/S at 14, longitude 15-22 with E/W at
    // 23, pressure altitude 25-29 and GNSS altitude 30-34. A sign or space in any of these fields
    // sends the record to anyFields().
    if (line.size() < 35)
        return false;
    const char* s = line.data();
    const long hh = digitsAt(s + 1, 2), mm = digitsAt(s + 3, 2), ss = digitsAt(s + 5, 2);
    const long latDeg = digitsAt(s + 7, 2), latMin = digitsAt(s + 9, 5);
    const long lonDeg = digitsAt(s + 15, 3), lonMin = digitsAt(s + 18, 5);
    const long pressure = digitsAt(s + 25, 5), second = digitsAt(s + 30, 5);
    if ((hh | mm | ss | latDeg | latMin | lonDeg | lonMin | pressure | second) < 0)
        return false;
    f.seconds = static_cast<std::int32_t>(hh * 3600 + mm * 60 + ss);
    f.latDeg = static_cast<double>(latDeg);
    f.latMin = static_cast<double>(latMin);
    f.lonDeg = static_cast<double>(lonDeg);
    f.lonMin = static_cast<double>(lonMin);
    f.pressure = static_cast<double>(pressure);
    f.second = static_cast<double>(second);
    f.south = s[14] == 'S';
    f.west = s[23] == 'W';
    f.noPressure = pressure == 0;
    return true;
}

FixFields anyFields(std::string_view line)
{
    FixFields f;
    f.seconds = toInt32(columnNumber(line, 2, 3) * 3600 + columnNumber(line, 4, 5) * 60 + columnNumber(line, 6, 7));
    f.latDeg = columnNumber(line, 8, 9);
    f.latMin = columnNumber(line, 10, 14);
    f.lonDeg = columnNumber(line, 16, 18);
    f.lonMin = columnNumber(line, 19, 23);
    f.pressure = columnNumber(line, 26, 30);
    f.second = columnNumber(line, 31, 35);
    f.south = column(line, 15, 15) == "S";
    f.west = column(line, 24, 24) == "W";
    f.noPressure = column(line, 26, 30) == "00000";
    return f;
}

// The speed columns, digits only in the usual case.
double speedField(std::string_view line, const SpeedSource& speed)
{
    const int width = speed.last - speed.first + 1;
    // The all-digit read needs the range inside the line (last is one-based and inclusive) and at
    // most 15 digits; otherwise columnNumber() reads it.
    if (speed.first >= 1 && width >= 1 && width <= 15 && static_cast<size_t>(speed.last) <= line.size()) {
        const long v = digitsAt(line.data() + speed.first - 1, width);
        if (v >= 0)
            return static_cast<double>(v);
    }
    return columnNumber(line, speed.first, speed.last);
}
} // namespace

void parseFixRecord(std::string_view line, double lonOffsetDeg, const SpeedSource& speed, Fix& f)
{
    FixFields v;
    if (plainFields(line, v)) {
        std::copy_n(line.data() + 1, 6, f.time.begin());
    } else {
        v = anyFields(line);
        // A short or odd time field leaves zeros: non-digits become '0', and columns missing from
        // the line stay '0'.
        f.time.fill('0');
        const std::string_view time = column(line, 2, 7);
        for (size_t i = 0; i < time.size(); ++i)
            f.time[i] = (time[i] >= '0' && time[i] <= '9') ? time[i] : '0';
    }
    f.seconds = v.seconds;

    // Minutes are held in thousandths, so 12345 is 12.345 minutes, or 0.20575 degrees.
    double lat = v.latDeg + v.latMin / 60000.0;
    if (v.south)
        lat = -lat;
    double lon = v.lonDeg + v.lonMin / 60000.0;
    if (v.west)
        lon = -lon;
    f.pos = GeoPoint::fromRadians(degToRad(lat), degToRad(lon + lonOffsetDeg));

    const std::int32_t pressure = toInt32(v.pressure);
    const float second = static_cast<float>(v.second);
    // Pressure 00000 uses the GNSS field as metres, and 99999 takes the GNSS field unconverted.
    // Any other pressure is metres, so 00500 gives 500 × 3.28084 = 1640.42 before feet().
    if (v.noPressure)
        f.altitudeFt = feet(second * kFeetPerMetre); // no pressure sensor: GNSS metres
    else if (pressure == 99999)
        f.altitudeFt = feet(second);
    else
        f.altitudeFt = feet(pressure * kFeetPerMetre);

    // The speed columns hold tenths, so 523 reads as 52.3. Derived speed starts at zero here and
    // is set later by readLoggerFile.
    f.speed = speed.kind == SpeedSource::Columns ? toFloat(speedField(line, speed) / 10.0) : 0.0f;
}

Fix parseFixRecord(std::string_view line, double lonOffsetDeg, const SpeedSource& speed)
{
    Fix f;
    parseFixRecord(line, lonOffsetDeg, speed, f);
    return f;
}

std::int64_t FlightClock::seconds(std::int64_t clockSeconds)
{
    constexpr std::int64_t kDay = 24 * 3600;
    std::int64_t t = day_ + clockSeconds;
    // A drop of more than half a day is taken as midnight: after 86390 (23:59:50), a clock of 10
    // gives 86410, and every later time gains a day. Smaller steps back are kept as they are.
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
    // Only the first two characters of the base name count. The value is truncated and kept within
    // 0 to 99, then padded to three places.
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
    // The last three accepted fixes and the next one; rotated, not copied.
    Fix before, previous, fix;
    previous.pos = GeoPoint::fromRadians(kPi, 0.0); // no real fix lies there
    before = previous;
    // The gap check's reference: the last counted fix.
    std::int64_t referenceSeconds = 0;
    GeoPoint referencePos;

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
            for (int i = 0; i < 15; ++i)
                log.line(" ");
            log.line(evaluation.crew() + "*");
            // The first fix only starts the clock here, so a later drop past midnight is measured
            // from it.
            parseFixRecord(line, course.lonOffsetDeg, speed, fix);
            clock.seconds(fix.seconds);
        }
        // Every record with the first fix's time text is skipped, including the first itself.
        if (time == std::string_view(firstTime))
            continue;
        parseFixRecord(line, course.lonOffsetDeg, speed, fix);
        fix.seconds = clock.seconds(fix.seconds);
        // A fix at the last accepted position is dropped before counting, so it never feeds speed
        // or the evaluation.
        if (fix.pos.lat == previous.pos.lat && fix.pos.lon == previous.pos.lon)
            continue;
        ++counted;
        if (speed.kind == SpeedSource::Derived && counted > 1) {
            const std::int64_t dt = fix.seconds - referenceSeconds;
            // Nautical miles per hour since the last counted fix; a zero or negative time step
            // gives 0.
            fix.speed = dt > 0 ? toFloat(distanceNm(referencePos, fix.pos) * 3600.0 / static_cast<double>(dt)) : 0.0f;
        }
        referenceSeconds = fix.seconds;
        referencePos = fix.pos;
        // The first counted fix only seeds the speed and time reference.
        if (counted == 1)
            continue;
        // From the third counted fix on, the evaluation runs. The swaps then move previous into
        // before and fix into previous, and the freed Fix is reused for the next parse.
        if (counted > 2) {
            evaluation.processFix(before, previous, fix);
            std::swap(before, previous);
        }
        std::swap(previous, fix);
    }
    // This is false only when the text was UTF-16, which next() refuses before returning any line.
    return !reader.utf16();
}

} // namespace gateeval
