#pragma once

// Builds course files and logger files for the evaluator's tests: a course
// row by row in the exchange format, and 1-second fix records that fly
// from point to point.

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace testing_support {

struct Row {
    int leg = 0;
    int kind = 4;
    std::string name;
    double lat = 0.0;
    double lon = 0.0;
    int minAlt = 0;
    int maxAlt = 0;
    int azimuth = 0;
    double centreLat = 0.0;
    double centreLon = 0.0;
    int legType = 0;
};

// Header: take-off gate 200 m, lines and gate widths in NM as text of 4.
struct Header {
    std::string toGate = "200";
    std::string spLine = "0.50";
    std::string timeGate = "0.20";
    std::string tpLine = "0.50";
    std::string tpCircle = "0.50";
    std::string quietSeconds = "010";
    char inbound = 'N';
};

std::string courseLine(const Row& r);
std::string courseText(const Header& h, const std::vector<Row>& rows);

class Track {
public:
    Track(double lat, double lon, int startSeconds, int altitudeFt = 1500);

    // Straight flight at `knots`, one fix a second, ending on the point.
    Track& flyTo(double lat, double lon, double knots);
    // A full circle of `seconds` to the right, starting on the current heading.
    Track& circle(double headingDeg, double radiusM, int seconds);
    // `seconds` fixes flown straight on `bearingDeg`.
    Track& head(double bearingDeg, int seconds, double knots = 90.0);
    Track& altitude(int feet)
    {
        altitudeFt_ = feet;
        return *this;
    }
    // Next fix comes `seconds` later (a recording gap).
    Track& skip(int seconds)
    {
        seconds_ += seconds - 1;
        return *this;
    }
    Track& repeatLast(); // same position, next second
    Track& speedField(int tenthsOfKnot)
    {
        speed_ = tenthsOfKnot;
        return *this;
    }

    std::string text() const; // lines with CR LF
    const std::vector<std::string>& records() const { return lines_; }
    int seconds() const { return seconds_; }

private:
    void addFix(double lat, double lon);

    double lat_, lon_;
    int seconds_;
    int altitudeFt_;
    int speed_ = 900;
    std::vector<std::string> lines_;
};

std::string bRecord(int seconds, double lat, double lon, int pressureAltM, int gnssAlt, int speedTenths);
QString writeFile(const QString& path, const std::string& content);
std::string readFile(const QString& path);

// A short route (two T/O, SP, one TP, FP, two LND) and a flight along it.
std::string oneTurnRoute();
std::string oneTurnFlight();
std::vector<std::string> readLines(const QString& path);

// Destination on the sphere for building tracks (degrees, metres).
void moveBy(double& lat, double& lon, double bearingDeg, double metres);

} // namespace testing_support
