/*
 * Builds course-file text and logger-file text for the evaluator's tests. courseText writes one
 * header line and then one fixed-width line per Row through courseLine. Track collects one B
 * record per second: every way of moving (flyTo, circle, head, repeatLast) ends in addFix, which
 * stamps the current clock and altitude and then advances the clock by one second. The moving
 * methods return the Track so calls chain, and text() puts the A and date headers in front of the
 * records. The QFile helpers write, read and split files on CR LF.
 */
#include "flight_builder.h"

#include <QFile>

#include <cmath>
#include <cstdio>

namespace testing_support {

namespace {
// Sphere radius in metres; flyTo's step count and moveBy's displacement both use it, so distances
// in the two agree.
constexpr double kR = 6371229.0;
constexpr double kPi = 3.14159265358979323846;
double rad(double d)
{
    return d * kPi / 180.0;
}
double deg(double r)
{
    return r * 180.0 / kPi;
}

// Right-aligned with six decimals, e.g. 49.0 at width 10 gives " 49.000000" and -0.2 at width 11
// gives "  -0.200000".
std::string coord(double v, int width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*.6f", width, v);
    return buf;
}
} // namespace

// The head is the leg in two digits followed by the kind, so leg 2 kind 4 gives "024"; the name is
// padded or cut to 5 characters ("TP1" becomes "TP1  "); 500, 5000 and 90 give "0050005000090".
std::string courseLine(const Row& r)
{
    char head[16];
    std::snprintf(head, sizeof head, "%02d%d", r.leg, r.kind);
    std::string name = r.name;
    name.resize(5, ' ');
    char alts[32];
    std::snprintf(alts, sizeof alts, "%05d%05d%03d", r.minAlt, r.maxAlt, r.azimuth);
    std::string line = head + name + coord(r.lat, 10) + coord(r.lon, 11) + alts;
    // Rows of kind 3 carry no centre columns; every other kind gets them, zero unless set.
    if (r.kind != 3)
        line += coord(r.centreLat, 10) + coord(r.centreLon, 11);
    return line + std::to_string(r.legType);
}

// The header fields follow "000" with no separators, so the default Header gives
// "0002000.500.200.500.50010N".
std::string courseText(const Header& h, const std::vector<Row>& rows)
{
    std::string text =
        "000" + h.toGate + h.spLine + h.timeGate + h.tpLine + h.tpCircle + h.quietSeconds + h.inbound + "\r\n";
    for (const Row& r : rows)
        text += courseLine(r) + "\r\n";
    return text;
}

// Great-circle destination on the sphere of radius kR, where d is the angular distance; 1852 m due
// north raises the latitude by about 0.01666 degrees. The longitude is not wrapped into ±180.
void moveBy(double& lat, double& lon, double bearingDeg, double metres)
{
    const double d = metres / kR, th = rad(bearingDeg), p1 = rad(lat);
    const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(th));
    const double l2 =
        rad(lon) + std::atan2(std::sin(th) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
    lat = deg(p2);
    lon = deg(l2);
}

// Degrees go out as whole degrees plus thousandths of a minute, e.g. 49.118717 gives 49 and
// lround(0.118717 * 60000) = 7123, i.e. "4907123". The hemisphere letter comes from the sign, and
// the same layout is used for both altitude fields.
std::string bRecord(int seconds, double lat, double lon, int pressureAltM, int gnssAlt, int speedTenths)
{
    const int hh = seconds / 3600 % 24, mm = seconds / 60 % 60, ss = seconds % 60; // the clock starts a new day
    const double alat = std::fabs(lat), alon = std::fabs(lon);
    const int latDeg = static_cast<int>(alat), lonDeg = static_cast<int>(alon);
    const long latMin = std::lround((alat - latDeg) * 60000.0), lonMin = std::lround((alon - lonDeg) * 60000.0);
    char buf[96];
    std::snprintf(buf, sizeof buf, "B%02d%02d%02d%02d%05ld%c%03d%05ld%cA%05d%05d%04d", hh, mm, ss, latDeg, latMin,
                  lat < 0 ? 'S' : 'N', lonDeg, lonMin, lon < 0 ? 'W' : 'E', pressureAltM, gnssAlt, speedTenths);
    return buf;
}

// The start point becomes the first fix, at startSeconds.
Track::Track(double lat, double lon, int startSeconds, int altitudeFt)
    : lat_(lat), lon_(lon), seconds_(startSeconds), altitudeFt_(altitudeFt)
{
    addFix(lat_, lon_);
}

// The altitude in feet is rounded to metres, e.g. 1500 ft gives 457 m, and is written as both
// pressure and GNSS altitude. The clock then moves on by one second, so fixes are one second apart
// unless skip has moved it further.
void Track::addFix(double lat, double lon)
{
    lat_ = lat;
    lon_ = lon;
    const int metres = static_cast<int>(std::lround(altitudeFt_ / 3.28084));
    lines_.push_back(bRecord(seconds_, lat, lon, metres, metres, speed_));
    ++seconds_;
}

// The distance comes from the spherical law of cosines. Steps are one second at the given speed,
// at least one: 90 kn is about 46.3 m/s, so 0.1 degree of latitude (about 11119 m) takes 240
// fixes. The points are interpolated linearly in degrees.
Track& Track::flyTo(double lat, double lon, double knots)
{
    const double p1 = rad(lat_), p2 = rad(lat), dl = rad(lon - lon_);
    // The min keeps rounding from pushing the cosine above 1, which would make acos return NaN.
    const double c = std::acos(std::min(1.0, std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl)));
    const double metres = c * kR;
    const int steps = std::max(1, static_cast<int>(std::lround(metres / (knots * 1852.0 / 3600.0))));
    const double lat0 = lat_, lon0 = lon_;
    // k starts at 1 so the current position is not repeated, and k == steps lands exactly on the
    // target.
    for (int k = 1; k <= steps; ++k) {
        const double f = static_cast<double>(k) / steps;
        addFix(lat0 + (lat - lat0) * f, lon0 + (lon - lon0) * f);
    }
    return *this;
}

// The centre lies radiusM to the right of the heading, and the fixes sit at bearings from the
// centre that grow clockwise from heading - 90, which is the current position. With seconds = 4
// they are 90, 180, 270 and 360 degrees past that start, so the last fix closes the circle.
Track& Track::circle(double headingDeg, double radiusM, int seconds)
{
    double clat = lat_, clon = lon_;
    moveBy(clat, clon, headingDeg + 90.0, radiusM);
    for (int k = 1; k <= seconds; ++k) {
        double la = clat, lo = clon;
        moveBy(la, lo, headingDeg - 90.0 + 360.0 * k / seconds, radiusM);
        addFix(la, lo);
    }
    return *this;
}

// Each fix moves the distance of one second at knots from the previous fix; a seconds value of 0
// adds no fix.
Track& Track::head(double bearingDeg, int seconds, double knots)
{
    for (int k = 0; k < seconds; ++k) {
        double la = lat_, lo = lon_;
        moveBy(la, lo, bearingDeg, knots * 1852.0 / 3600.0);
        addFix(la, lo);
    }
    return *this;
}

Track& Track::repeatLast()
{
    addFix(lat_, lon_);
    return *this;
}

// Every track gets the same A record and the same date record in front of its B records.
std::string Track::text() const
{
    std::string t = "AXXX test\r\nHFDTE010126\r\n";
    for (const std::string& l : lines_)
        t += l + "\r\n";
    return t;
}

QString writeFile(const QString& path, const std::string& content)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content.data(), static_cast<qint64>(content.size()));
    return path;
}

// An unopenable file gives an empty string, the same as an empty file.
std::string readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// The split is on CR LF only: a lone LF stays inside a line, and a trailing CR LF adds no empty
// last line because the loop stops when start reaches the size.
std::vector<std::string> readLines(const QString& path)
{
    std::vector<std::string> lines;
    const std::string text = readFile(path);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string oneTurnRoute()
{
    return courseText({}, {{0, 1, "T/O", 49.0, 16.0},
                           {0, 1, "T/O", 49.0, 16.001},
                           {1, 2, "SP", 49.1, 16.0},
                           {2, 4, "TP1", 49.2, 16.0},
                           {3, 5, "FP", 49.2, 16.2},
                           {4, 8, "LND", 49.0, 16.1},
                           {4, 8, "LND", 49.0, 16.101}});
}

std::string oneTurnFlight()
{
    // The track starts at 10:00:00, just west of the first T/O point, and flies three straight
    // legs at 90 kn.
    Track t(49.0, 15.99, 36000);
    t.flyTo(49.0, 16.0015, 90).flyTo(49.2, 16.0, 90).flyTo(49.2, 16.21, 90);
    return t.text();
}

} // namespace testing_support
