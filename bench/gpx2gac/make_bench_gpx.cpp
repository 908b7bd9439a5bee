// Writes a GPX 1.1 track of POINTS points, one a second at 90 knots in
// circles of about 2 NM, as a phone or logger app would export it (with
// an extension element per point). 7200 points is a two-hour flight;
// 1 000 000 points make a file of about 200 MB. With "overlap" the flight
// is written as two tracks, the second starting again a minute before the
// first ends (60 fixes repeated), as some converters split a logger's log.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string_view>

int main(int argc, char** argv)
{
    const bool overlap = argc == 4 && std::string_view(argv[3]) == "overlap";
    if (argc != 3 && !overlap) {
        std::fprintf(stderr, "usage: %s FILE.gpx POINTS [overlap]\n", argv[0]);
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const long points = std::atol(argv[2]);
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
               "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">\n"
               " <metadata><name>bench</name></metadata>\n <trk><name>flight</name><trkseg>\n",
               f);
    const double radiusDeg = 2.0 / 60.0;
    for (long n = 0; n < points + (overlap ? 60 : 0); ++n) {
        const long i = n < points / 2 || !overlap ? n : n - 60;
        if (overlap && n == points / 2)
            std::fputs(" </trkseg></trk>\n <trk><name>flight 2</name><trkseg>\n", f);
        const double a = 2 * std::numbers::pi * double(i) / 503.0; // 90 kt round a 2 NM circle
        const double lat = 49.5 + radiusDeg * std::sin(a);
        const double lon = 16.5 + radiusDeg * std::cos(a) / std::cos(49.5 * std::numbers::pi / 180);
        const long t = 8 * 3600 + i;
        const long day = 1 + t / 86400 % 28, s = t % 86400;
        std::fprintf(f,
                     "  <trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele>"
                     "<time>2024-05-%02ldT%02ld:%02ld:%02ldZ</time>"
                     "<extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>90</gpxtpx:hr>"
                     "</gpxtpx:TrackPointExtension></extensions></trkpt>\n",
                     lat, lon, 450.0 + 50.0 * std::sin(a / 7), day, s / 3600, s / 60 % 60, s % 60);
    }
    std::fputs(" </trkseg></trk>\n</gpx>\n", f);
    return std::fclose(f) == 0 ? 0 : 1;
}
