// Writes a KMZ as Google Earth saves a planned route: doc.kml with POINTS
// named placemarks (T/O, T/O, SP, TP1.., FP) and the line string through
// them, beside an icon image.

#include <QByteArray>
#include <QFile>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // POINTS is read only when exactly two arguments are given; atoi gives 0 for text that is not
    // a number, which falls below 4 and prints the usage.
    const int points = argc == 3 ? std::atoi(argv[2]) : 0;
    if (points < 4) {
        std::fprintf(stderr, "usage: %s FILE.kmz POINTS (at least 4)\n", argv[0]);
        return 2;
    }
    QByteArray placemarks, line;
    for (int i = 0; i < points; ++i) {
        // With 5 points the names are T/O, T/O, SP, TP1, FP; the turn points are numbered from i -
        // 2.
        const QByteArray name = i < 2 ? "T/O" : i == 2 ? "SP" : i == points - 1 ? "FP" : "TP" + QByteArray::number(i - 2);
        // Coordinates follow the KML order of lon,lat,alt. For example, i = 1 gives lon 15.030000
        // and lat 49.505000.
        const QByteArray at = QByteArray::number(15.0 + 0.02 * i + (i % 2) * 0.01, 'f', 6) + ',' +
                              QByteArray::number(49.5 + 0.015 * i - (i % 3) * 0.01, 'f', 6) + ",0";
        placemarks += "<Placemark><name>" + name + "</name><styleUrl>#m_ylw-pushpin</styleUrl><Point><coordinates>" + at +
                      "</coordinates></Point></Placemark>\n";
        // The line string repeats every placemark's coordinates, separated by spaces.
        line += at + ' ';
    }
    const QByteArray kml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
                           "xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n<Document><name>route.kmz</name>\n"
                           "<Folder><name>RED</name>\n" +
                           placemarks + "<Placemark><name>Route</name><LineString><tessellate>1</tessellate><coordinates>" +
                           line + "</coordinates></LineString></Placemark>\n</Folder></Document></kml>\n";

    QuaZip zip(QString::fromLocal8Bit(argv[1]));
    if (!zip.open(QuaZip::mdCreate)) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
        return 1;
    }
    // Writes two entries into the archive: doc.kml and 2048 bytes of 0x42 stored as
    // files/icon.png.
    for (const auto& [name, bytes] : {std::pair{"doc.kml", kml}, std::pair{"files/icon.png", QByteArray(2048, '\x42')}}) {
        QuaZipFile file(&zip);
        // If either entry fails to open or writes fewer bytes than it holds, the program exits
        // with 1.
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(name))) || file.write(bytes) != bytes.size())
            return 1;
        file.close();
    }
    zip.close();
    // Success needs a zero zip error after closing the archive.
    return zip.getZipError() == 0 ? 0 : 1;
}
