/*
 * Turns the B (fix) lines of a logger file into TrackFix values and writes them out as KML
 * documents. trackFixes splits the contents into lines and hands each to parseTrackFix, which
 * reads the fixed columns, converts degrees and minutes to decimal degrees, stores the coordinate
 * text once through writeCoordinate and picks the judged altitude. trackLineKml and trackTimesKml
 * then only copy those stored texts. Both are wrapped by documentStart and kDocumentEnd and share
 * appendTrackLine for the line itself. trackTimesKml also adds one labelled point per fix, and
 * pointIconPng supplies the icon file its styles name.
 */
#include "evaluation/flown_track.h"

#include <cmath>
#include <cstring>

namespace rd {

namespace {

// Columns from..to (1-based) of a line, or what of them the line holds.
QByteArrayView columns(QByteArrayView line, int from, int to)
{
    // A line shorter than `from` gives an empty view, and one that ends inside the range gives
    // only what it holds: a 28-character line with columns 26..30 gives sliced(25, 3).
    if (line.size() < from)
        return {};
    return line.sliced(from - 1, std::min<qsizetype>(to - from + 1, line.size() - from + 1));
}

// Accepts unsigned decimal digits only. Empty text, or any other character including a sign or a
// space, gives nullopt, so "0 5" fails while "005" gives 5.
std::optional<int> digitsValue(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Degrees and minutes "DD" "MM" "mmm" as decimal degrees.
std::optional<double> degreesOf(QByteArrayView degrees, QByteArrayView minutes, QByteArrayView thousandths)
{
    const std::optional<int> d = digitsValue(degrees), m = digitsValue(minutes), t = digitsValue(thousandths);
    if (!d || !m || !t)
        return std::nullopt;
    // Example: "46", "07", "500" give 46 + (7 + 0.5) / 60 = 46.125. The hemisphere sign is applied
    // by the caller.
    return *d + (*m + *t / 1000.0) / 60.0;
}

// The altitude columns read as a whole number, 0 when they hold none.
int feetOf(QByteArrayView text)
{
    // Surrounding spaces are dropped and one leading sign is allowed: "-0120" gives -120, while
    // "12a" or a bare "-" give 0, the same value as a line without altitude.
    const QByteArrayView trimmed = text.trimmed();
    const bool negative = trimmed.startsWith('-');
    const std::optional<int> value = digitsValue(negative || trimmed.startsWith('+') ? trimmed.sliced(1) : trimmed);
    return value ? (negative ? -*value : *value) : 0;
}

// The altitude the evaluator judges, in whole metres: the pressure altitude
// (columns 26-30, metres); without a pressure sensor (00000) the GNSS
// altitude (31-35, metres); the GAC dialect marks 99999 there and gives
// feet in 31-35. 0 when the line has no altitude columns.
int judgedAltitudeMetres(QByteArrayView line)
{
    if (line.size() < 30)
        return 0;
    const QByteArrayView pressure = columns(line, 26, 30);
    // Any pressure text other than the two markers is taken as it stands, and gives 0 when it does
    // not parse.
    if (pressure != "00000" && pressure != "99999")
        return feetOf(pressure);
    if (line.size() < 35)
        return 0;
    const int second = feetOf(columns(line, 31, 35));
    // In the 99999 case, 01000 in columns 31-35 gives 1000 × 0.3048 = 304.8, truncated toward zero
    // to 304.
    return pressure == "99999" ? int(std::trunc(second * 0.3048)) : second;
}

// The text of a coordinate into `out` (16 characters are enough); its length.
int writeCoordinate(double degrees, char* out)
{
    // Rounded to millionths, written from that whole number: the digits of
    // printing the rounded value with six decimals.
    long long millionths = std::llround(degrees * 1e6);
    // Example: 14.604167 becomes 14604167, with whole part 14 and fraction 604167 keeping all six
    // decimals. 16.5 becomes 16500000, and its fraction 500000 loses five zeros, so it prints as
    // "16.5".
    int n = 0;
    // A value that rounds to zero millionths gets no minus sign, so -0.0000001 prints as "0.0".
    if (millionths < 0) {
        out[n++] = '-';
        millionths = -millionths;
    }
    char digits[24];
    int count = 0;
    // The whole part is collected least significant digit first; count == 0 forces one digit, so a
    // whole part of 0 prints as "0".
    for (long long whole = millionths / 1000000; count == 0 || whole > 0; whole /= 10)
        digits[count++] = char('0' + whole % 10);
    while (count > 0)
        out[n++] = digits[--count];
    out[n++] = '.';
    long long fraction = millionths % 1000000;
    int decimals = 6;
    // Trailing zeros are stripped, but one decimal always stays, so 16.0 keeps its "0".
    while (decimals > 1 && fraction % 10 == 0) {
        fraction /= 10;
        --decimals;
    }
    // The fraction is filled from its right end backwards, so its leading zeros are written too:
    // 0.05 gives "05".
    for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
        out[n + i] = char('0' + fraction % 10);
    return n + decimals;
}

// appendTrackLine puts the coordinates between these two, each fix as "lon,lat,alt" followed by a
// space.
constexpr const char* kLineStart = "\t<Placemark>\n\t\t<LineString>\n\t\t\t<coordinates>\n\t\t\t\t";
constexpr const char* kLineEnd = "\n\t\t\t</coordinates>\n\t\t</LineString>\n\t</Placemark>\n";

// Both track documents are KML 2.2, declared as such, so that every viewer reads them.
QByteArray documentStart()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>\n");
}

constexpr const char* kDocumentEnd = "</Document>\n</kml>\n";

// Longitude comes before latitude, as KML coordinates order them. The texts are the ones stored at
// parse time, so only the altitude is formatted here.
void appendTrackLine(QByteArray& out, const std::vector<TrackFix>& fixes)
{
    out += kLineStart;
    for (const TrackFix& fix : fixes) {
        out += fix.longitude();
        out += ',';
        out += fix.latitude();
        out += ',';
        out += QByteArray::number(fix.altitudeMetres);
        out += ' ';
    }
    out += kLineEnd;
}

} // namespace

std::optional<TrackFix> parseTrackFix(QByteArrayView line)
{
    // A length above 24 guarantees that line[23], the east/west letter, exists.
    if (!line.startsWith('B') || line.size() <= 24)
        return std::nullopt;
    std::optional<double> latitude = degreesOf(columns(line, 8, 9), columns(line, 10, 11), columns(line, 12, 14));
    std::optional<double> longitude = degreesOf(columns(line, 16, 18), columns(line, 19, 20), columns(line, 21, 23));
    if (!latitude || !longitude)
        return std::nullopt;
    // Index 14 is column 15 and index 23 is column 24, the letters after each coordinate. Any
    // letter other than S or W leaves the value positive.
    if (line[14] == 'S')
        *latitude = -*latitude;
    if (line[23] == 'W')
        *longitude = -*longitude;
    TrackFix fix;
    // Columns 2-7 are copied raw without checking that they are digits; TrackFix::time holds no
    // terminating NUL.
    std::memcpy(fix.time, line.data() + 1, 6);
    fix.latitudeLength = quint8(writeCoordinate(*latitude, fix.latitudeText));
    fix.longitudeLength = quint8(writeCoordinate(*longitude, fix.longitudeText));
    fix.altitudeMetres = judgedAltitudeMetres(line);
    return fix;
}

std::vector<TrackFix> trackFixes(const QByteArray& contents)
{
    // A copy is made only when a NUL byte occurs. Otherwise withoutNul stays null, and the view
    // reads contents directly, as the test below checks.
    QByteArray withoutNul;
    if (contents.contains('\0')) {
        withoutNul = contents;
        withoutNul.removeIf([](char c) { return c == '\0'; });
    }
    const QByteArrayView text = withoutNul.isNull() ? QByteArrayView(contents) : QByteArrayView(withoutNul);
    std::vector<TrackFix> fixes;
    // This assumes one fix per 40 bytes as an estimate; the vector still grows beyond it when
    // needed.
    fixes.reserve(std::size_t(text.size() / 40));
    // Lines end in CR LF, LF or CR alone.
    const char* const end = text.data() + text.size();
    for (const char* start = text.data(); start < end;) {
        const char* stop = start;
        while (stop < end && *stop != '\n' && *stop != '\r')
            ++stop;
        if (std::optional<TrackFix> fix = parseTrackFix(QByteArrayView(start, stop - start)))
            fixes.push_back(*fix);
        // Stepping one byte past the break leaves an empty line between CR and LF, which
        // parseTrackFix rejects like any non-B line.
        start = stop + 1;
    }
    return fixes;
}

QByteArray coordinateText(double degrees)
{
    // The buffer holds a sign, up to three whole digits, the point and six decimals.
    char text[16];
    return QByteArray(text, writeCoordinate(degrees, text));
}

QByteArray fixLabel(QByteArrayView time)
{
    // Expects at least six characters: "123400" gives "12:34:00", "123420" gives "20" and "123425"
    // gives an empty label.
    const QByteArrayView seconds = time.sliced(4, 2);
    if (seconds == "00") {
        QByteArray label = time.sliced(0, 2).toByteArray();
        label += ':';
        label += time.sliced(2, 2);
        label += ':';
        label += seconds;
        return label;
    }
    // Only seconds 10, 20, 30, 40 and 50 qualify here; 00 is handled above, and 05 or 47 give no
    // label.
    if (seconds[1] == '0' && seconds[0] >= '1' && seconds[0] <= '5')
        return seconds.toByteArray();
    return {};
}

QByteArray trackLineKml(const std::vector<TrackFix>& fixes)
{
    QByteArray out = documentStart();
    // Reserves about 32 bytes per fix plus room for the closing tags; this is an estimate only.
    out.reserve(out.size() + qsizetype(fixes.size()) * 32 + 128);
    appendTrackLine(out, fixes);
    out += kDocumentEnd;
    return out;
}

namespace {

// "hhmmss" moved by whole hours within the day.
QByteArray shiftedTime(QByteArrayView time, int hours)
{
    // Zero hours, or an hour field that does not parse, return the time unchanged.
    if (hours == 0)
        return time.toByteArray();
    bool ok = false;
    const int hour = time.sliced(0, 2).toInt(&ok);
    if (!ok)
        return time.toByteArray();
    // Only the hour moves and no day is carried: 23 + 2 gives 25 % 24 = 01, and 01 − 3 gives (-2 +
    // 24) % 24 = 22, since the added 24 lifts negative remainders into range.
    QByteArray shifted = QByteArray::number(((hour + hours) % 24 + 24) % 24).rightJustified(2, '0');
    shifted += time.sliced(2);
    return shifted;
}

} // namespace

QByteArray trackTimesKml(const std::vector<TrackFix>& fixes, const std::vector<QByteArray>& outsideTimes,
                         int hoursToLocal)
{
    QByteArray out = documentStart();
    // Reserves about 160 bytes per fix for its point placemark, plus room for the line and the
    // styles.
    out.reserve(out.size() + qsizetype(fixes.size()) * 160 + 512);
    // Styles before the features, as the KML schema orders them.
    out += "<Style id=\"bod\">\n\t<IconStyle>\n\t<scale>0.4</scale>\n\t<Icon>\n\t\t<href>bod.png</href>\n"
           "\t</Icon>\n\t</IconStyle>\n</Style>\n";
    out += "<Style id=\"bodY\">\n\t<IconStyle>\n\t<color>ff00ffff</color>\n\t<scale>0.4</scale>\n\t<Icon>\n"
           "\t\t<href>bod.png</href>\n\t</Icon>\n\t</IconStyle>\n</Style>\n";
    appendTrackLine(out, fixes);
    // outsideTimes is walked once alongside the fixes, and `next` moves only on a match. The list
    // must therefore follow the fixes' order, and a time that matches no fix keeps every later
    // time from matching.
    std::size_t next = 0;
    for (const TrackFix& fix : fixes) {
        // Matching compares the logger's unshifted time text; only the label is moved to local
        // time.
        const bool outside = next < outsideTimes.size() && fix.timeText() == outsideTimes[next];
        if (outside)
            ++next;
        out += "<Placemark>\n\t<name>";
        out += fixLabel(shiftedTime(fix.timeText(), hoursToLocal));
        out += outside ? "</name>\n\t<styleUrl>#bodY</styleUrl>\n" : "</name>\n\t<styleUrl>#bod</styleUrl>\n";
        out += "\t<Point>\n\t\t<coordinates>";
        out += fix.longitude();
        out += ',';
        out += fix.latitude();
        // Points carry altitude 0, while the line keeps each fix's judged altitude.
        out += ",0</coordinates>\n\t</Point>\n</Placemark>\n";
    }
    out += kDocumentEnd;
    return out;
}

QByteArray pointIconPng()
{
    // A white dot with a dark rim, 16 x 16: the styles tint it.
    static const char kPng[] = "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x10\x00"
                               "\x00\x00\x10\x08\x06\x00\x00"
                               "\x00\x1f\xf3\xff\x61\x00\x00\x00\x5a\x49\x44\x41\x54\x78\xda\x63\x60\xa0\x05\xb0\xb1"
                               "\xb1\xe9\x00\xe2\xcb\x40\xfc"
                               "\x0b\x8a\x41\xec\x0e\x62\x35\x83\x34\xfc\xc7\x81\x7f\x11\xd2\x0c\x56\x88\x0b\xc0\xe4"
                               "\xf1\xda\x4c\x08\x60\x75\x09"
                               "\xd4\xcf\xff\x89\x05\x50\x43\x3a\x90\x0d\xb8\x4c\x86\x01\x97\x49\x76\x3e\x4e\x6f\x50"
                               "\xc3\x00\x8a\xbd\x40\x59\x20"
                               "\x52\x1c\x8d\x54\x49\x48\x54\x49\xca\x54\xc9\x4c\xa4\x02\x00\xe3\x63\xcc\xd4\xb4\x65"
                               "\x10\x13\x00\x00\x00\x00\x49"
                               "\x45\x4e\x44\xae\x42\x60\x82";
    // sizeof counts the literal's terminating NUL, which is left out of the returned bytes.
    return QByteArray(kPng, sizeof kPng - 1);
}

} // namespace rd
