// Writes the evaluator's benchmark data into a directory: a 20-row course
// (GPS_OUTR.TXT), 99 logger files of two hours at one fix per second that
// fly it, and the list of those files (files.txt). With --huge it writes a
// file of 1 GiB holding one line instead (huge.igc).

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kR = 6371229.0;

struct Point {
    double lat, lon;
};

Point moveBy(Point p, double bearingDeg, double metres)
{
    const double d = metres / kR, th = bearingDeg * kPi / 180, p1 = p.lat * kPi / 180;
    const double p2 = std::asin(std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(th));
    const double l2 =
        p.lon * kPi / 180
        + std::atan2(std::sin(th) * std::sin(d) * std::cos(p1), std::cos(d) - std::sin(p1) * std::sin(p2));
    return {p2 * 180 / kPi, l2 * 180 / kPi};
}

std::string courseRow(int leg, int kind, const char* name, Point p)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "%02d%d%-5s%10.6f%11.6f%05d%05d%03d%10.6f%11.6f%d\r\n", leg, kind, name, p.lat,
                  p.lon, 500, 5000, 0, 0.0, 0.0, 0);
    return buf;
}

void bRecord(std::FILE* f, int seconds, Point p, int speedTenths)
{
    const int hh = seconds / 3600, mm = seconds / 60 % 60, ss = seconds % 60;
    const int latDeg = static_cast<int>(p.lat), lonDeg = static_cast<int>(p.lon);
    const long latMin = std::lround((p.lat - latDeg) * 60000.0), lonMin = std::lround((p.lon - lonDeg) * 60000.0);
    std::fprintf(f, "B%02d%02d%02d%02d%05ldN%03d%05ldEA%05d%05d%04d\r\n", hh, mm, ss, latDeg, latMin, lonDeg, lonMin,
                 460, 480, speedTenths);
}

int huge(const std::string& dir)
{
    std::FILE* f = std::fopen((dir + "/huge.igc").c_str(), "wb");
    if (!f)
        return 1;
    std::vector<char> block(1 << 20, '7');
    block[0] = 'B';
    for (int i = 0; i < 1024; ++i) {
        std::fwrite(block.data(), 1, block.size(), f);
        block[0] = '7';
    }
    std::fclose(f);
    std::FILE* list = std::fopen((dir + "/huge.txt").c_str(), "wb");
    std::fprintf(list, "huge.igc\n");
    std::fclose(list);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY [--huge]\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    if (argc > 2 && std::strcmp(argv[2], "--huge") == 0)
        return huge(dir);

    // T/O, T/O, SP, 14 TPs, FP, LND, LND: a zigzag of 12.5 NM legs, which a
    // crew at 90 kn flies in a little over two hours.
    std::vector<Point> pts;
    Point p{49.0, 16.0};
    pts.push_back(p);
    pts.push_back(moveBy(p, 90, 50));
    p = moveBy(p, 120, 5000);
    pts.push_back(p); // SP, on the line of the first leg
    for (int k = 0; k < 15; ++k) {
        p = moveBy(p, k % 2 ? 60 : 120, 12.5 * 1852);
        pts.push_back(p); // 14 TPs and the FP
    }
    const Point lnd = moveBy(p, 180, 5000);
    pts.push_back(lnd);
    pts.push_back(moveBy(lnd, 90, 50));

    std::FILE* course = std::fopen((dir + "/GPS_OUTR.TXT").c_str(), "wb");
    if (!course) {
        std::fprintf(stderr, "cannot write into %s\n", dir.c_str());
        return 1;
    }
    std::fputs("0002000.500.200.500.50010N\r\n", course);
    std::fputs(courseRow(0, 1, "T/O", pts[0]).c_str(), course);
    std::fputs(courseRow(0, 1, "T/O", pts[1]).c_str(), course);
    std::fputs(courseRow(1, 2, "SP", pts[2]).c_str(), course);
    for (int k = 0; k < 15; ++k) {
        char name[8];
        std::snprintf(name, sizeof name, "TP%d", k + 1);
        std::fputs(courseRow(k + 2, k == 14 ? 5 : 4, k == 14 ? "FP" : name, pts[static_cast<size_t>(3 + k)]).c_str(),
                   course);
    }
    std::fputs(courseRow(17, 8, "LND", pts[18]).c_str(), course);
    std::fputs(courseRow(17, 8, "LND", pts[19]).c_str(), course);
    std::fclose(course);

    std::FILE* list = std::fopen((dir + "/files.txt").c_str(), "wb");
    const double step = 90.0 * 1852.0 / 3600.0;
    for (int crew = 1; crew <= 99; ++crew) {
        char name[32];
        std::snprintf(name, sizeof name, "%02d_crew.gac", crew);
        std::fprintf(list, "%s\n", name);
        std::FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
        std::fputs("AXXXBENCH\r\nHFDTE010126\r\nI013639GSP\r\n", f);
        int t = 8 * 3600 + crew * 60;
        Point at = moveBy(pts[0], 270, 300);
        // Fly over the take-off rows and on through SP, TPs and FP, one fix
        // a second, for two hours.
        std::vector<Point> path = pts;
        path[1] = moveBy(pts[1], 90, 300);
        size_t target = 1;
        for (int fix = 0; fix < 7200; ++fix) {
            bRecord(f, t++, at, 900);
            const Point goal = path[std::min(target, size_t{17})];
            const double dLat = (goal.lat - at.lat) * kPi / 180 * kR;
            const double dLon = (goal.lon - at.lon) * kPi / 180 * kR * std::cos(at.lat * kPi / 180);
            const double dist = std::hypot(dLat, dLon);
            if (dist < step && target < 17) {
                // Round the point without a fix on it: the rest of the step
                // goes towards the next one.
                ++target;
                const Point next = path[target];
                const double nLat = (next.lat - goal.lat) * kPi / 180 * kR;
                const double nLon = (next.lon - goal.lon) * kPi / 180 * kR * std::cos(goal.lat * kPi / 180);
                at = moveBy(goal, std::atan2(nLon, nLat) * 180 / kPi, step - dist);
                continue;
            }
            at = moveBy(at, std::atan2(dLon, dLat) * 180 / kPi, step);
        }
        std::fclose(f);
    }
    std::fclose(list);
    return 0;
}
