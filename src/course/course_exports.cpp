/*
 * Builds the KML and GPX exports of one route's course and writes them into the competition
 * directory. The public export functions run the route check, copy the route's course rows in
 * table order, turn them into text with courseKml or courseGpx, and pass that text to an atomic
 * file write, which reports any failure through the dialogs. The KML text is always built in the
 * same order: header styles, leg pieces, arc centres, gates, pushpin styles, then one named
 * pushpin per point. Directory and file names are matched ignoring case, so an existing export
 * whose name differs only in case is overwritten rather than duplicated.
 */
#include "course/course_exports.h"

#include "common/atomic_file.h"
#include "course/route_check.h"
#include "data/routes.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace rd {

namespace {

const QString kCreator = QStringLiteral("RallyDesk");

QString number(double value)
{
    // Six fixed decimals keep micro-degree precision, and QString::number always writes a point,
    // whatever the system locale.
    return QString::number(value, 'f', 6);
}

// A name as XML text: markup escaped, and the characters XML 1.0 does not
// allow (NUL and the other control characters, non-characters) dropped, so
// the file stays well-formed whatever a course file held.
QString escaped(const QString& text)
{
    // Example: "A<B'" becomes "A&lt;B&apos;", and a tab or line break is dropped. Both halves of a
    // surrogate pair are dropped too, so a character outside the Basic Multilingual Plane
    // disappears entirely.
    QString allowed;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == 0xFFFE || u == 0xFFFF || c.isSurrogate())
            continue;
        allowed += c;
    }
    QString out = allowed.toHtmlEscaped();
    // toHtmlEscaped does not escape the apostrophe, so it is replaced here.
    return out.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
}

QString kmlCoordinate(const GeoPoint& p)
{
    // KML orders a tuple as longitude, latitude, altitude, and the trailing space separates
    // tuples. Example: longitude 15.5, latitude 50.25 gives "15.500000,50.250000,0 ".
    return number(p.lon) + QLatin1Char(',') + number(p.lat) + QStringLiteral(",0 ");
}

QString kmlLine(const Polyline& points)
{
    // One Placemark per polyline, drawn with the myStyleLine style that the header defines. An
    // empty polyline still yields a placemark, with no coordinates.
    QString text =
        QStringLiteral("\n\t<Placemark>\n\t\t<styleUrl>#myStyleLine</styleUrl>\n\t\t<LineString>\n\t\t\t<coordinates>");
    for (const GeoPoint& p : points)
        text += kmlCoordinate(p);
    text += QStringLiteral("</coordinates>\n\t\t</LineString>\n\t</Placemark>");
    return text;
}

// Opens Document but does not close it; courseKml appends the rest and closes Document and kml.
// The msn_target map refers to sn_target and sh_target, which targetStyle supplies right after
// this header.
const char* const kKmlHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
    "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\">\n"
    "<Document>\n"
    "\t<Style id=\"myStyleLine\">\n\t\t<LineStyle>\n\t\t\t<color>ff00ffff</color>\n\t\t\t<width>2.0</width>\n"
    "\t\t</LineStyle>\n\t</Style>\n"
    "\t<StyleMap id=\"msn_target\">\n"
    "\t\t<Pair>\n\t\t\t<key>normal</key>\n\t\t\t<styleUrl>#sn_target</styleUrl>\n\t\t</Pair>\n"
    "\t\t<Pair>\n\t\t\t<key>highlight</key>\n\t\t\t<styleUrl>#sh_target</styleUrl>\n\t\t</Pair>\n"
    "\t</StyleMap>\n";

QString targetStyle(const char* id)
{
    // The normal and highlight target styles differ only in their id.
    return QStringLiteral(
               "\t<Style id=\"%1\">\n\t\t<IconStyle>\n\t\t\t<color>ff00ffff</color>\n\t\t\t<scale>0.8</scale>\n"
               "\t\t\t<Icon>\n\t\t\t\t<href>http://maps.google.com/mapfiles/kml/shapes/target.png</href>\n"
               "\t\t\t</Icon>\n\t\t</IconStyle>\n\t\t<BalloonStyle>\n\t\t</BalloonStyle>\n"
               "\t\t<ListStyle>\n\t\t</ListStyle>\n\t</Style>\n")
        .arg(QLatin1String(id));
}

QString pushpinStyle(const char* id, const char* scale)
{
    // The two calls in courseKml differ only in id and scale: 1.1 for normal, 1.3 for highlighted.
    return QStringLiteral(
               "\n\t<Style id=\"%1\">\n\t\t<IconStyle>\n\t\t\t<color>00ffffff</color>\n\t\t\t<scale>%2</scale>\n"
               "\t\t\t<Icon>\n\t\t\t\t<href>http://maps.google.com/mapfiles/kml/pushpin/ylw-pushpin.png</href>\n"
               "\t\t\t</Icon>\n\t\t\t<hotSpot x=\"20\" y=\"2\" xunits=\"pixels\" yunits=\"pixels\"/>\n"
               "\t\t</IconStyle>\n\t</Style>")
        .arg(QLatin1String(id), QLatin1String(scale));
}

bool writeExport(const QString& path, const QString& text, UserDialogs& dialogs)
{
    QString error;
    // The bytes are UTF-8, the encoding both XML declarations name. On failure, the message gives
    // the path with the platform's separators.
    if (!writeFileAtomically(path, text.toUtf8(), &error)) {
        dialogs.error(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    return true;
}

std::vector<CourseRecord> routeRows(const Competition& competition, int route)
{
    std::vector<CourseRecord> rows;
    // Keeps the order courseRowsOf gives. The exports rely on that order, for example rows[2] as
    // the SP in courseGpx.
    for (int row : competition.courseRowsOf(route))
        rows.push_back(competition.trat[row]);
    return rows;
}

// An entry of `dir` named `name` in any case; `name` itself when there is none.
QString entryIgnoringCase(const QDir& dir, const QString& name)
{
    // An exact match wins. Otherwise the first entry in entryList order that matches ignoring case
    // is used. With no match, or when the directory does not exist, the plain path is returned, so
    // a new file gets exactly that name.
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}

} // namespace

QString courseKml(const std::vector<CourseRecord>& rows, const Settings& settings, const CourseDrawingOptions& options)
{
    QString text = QString::fromLatin1(kKmlHeader) + targetStyle("sn_target") + targetStyle("sh_target");
    for (const Polyline& piece : courseLegPieces(rows, options))
        text += kmlLine(piece);

    const int c = int(rows.size());
    // Rows 3 to c-2 counted from 1, which is indices 2 to c-3, so the first two and last two rows
    // get no marker. With 8 rows, indices 2 to 5 are visited; with fewer than 5 rows, the loop
    // does not run.
    for (int r = 3; r <= c - 2; ++r) {
        const CourseRecord& row = rows[std::size_t(r - 1)];
        // Leg types 1 and 2 are arcs, and their centre (LatitKruz, LongKruz) gets a target marker;
        // straight legs get none.
        if (row.CircInt == 1 || row.CircInt == 2)
            text += QStringLiteral("\n\t<Placemark>\n\t\t<styleUrl>#msn_target</styleUrl>\n\t\t<Point>\n\t\t\t"
                                   "<coordinates>%1,%2,0</coordinates>\n\t\t</Point>\n\t</Placemark>")
                        .arg(number(row.LongKruz), number(row.LatitKruz));
    }
    // Each gate is drawn as a two-point line. The en-route and take-off widths come from the
    // settings.
    for (const GateLine& gate : courseGates(rows, enRouteGateWidthMiles(settings), takeOffGateWidthMetres(settings)))
        text += kmlLine({gate.a, gate.b});

    text += QStringLiteral("\n\t<StyleMap id=\"msn_ylw-pushpin\">\n\t\t<Pair>\n\t\t\t<key>normal</key>\n"
                           "\t\t\t<styleUrl>#sn_ylw-pushpin</styleUrl>\n\t\t</Pair>\n\t\t<Pair>\n"
                           "\t\t\t<key>highlight</key>\n\t\t\t<styleUrl>#sh_ylw-pushpin</styleUrl>\n\t\t</Pair>\n"
                           "\t</StyleMap>");
    text += pushpinStyle("sn_ylw-pushpin", "1.1") + pushpinStyle("sh_ylw-pushpin", "1.3");

    // Same row range as the arc-centre loop: one pushpin per row, named by its escaped Misto.
    for (int r = 3; r <= c - 2; ++r) {
        const CourseRecord& row = rows[std::size_t(r - 1)];
        // The LookAt uses the point itself, while the pushpin sits 0.001 degrees of longitude east
        // of it. Argument %3 (the latitude) fills both places.
        text +=
            QStringLiteral("\n\t<Placemark>\n\t\t<name>%1</name>\n\t\t<LookAt>\n\t\t\t<longitude>%2</longitude>\n"
                           "\t\t\t<latitude>%3</latitude>\n\t\t</LookAt>\n\t\t<styleUrl>#msn_ylw-pushpin</styleUrl>\n"
                           "\t\t<Point>\n\t\t\t<coordinates>%4,%3,0</coordinates>\n\t\t</Point>\n\t</Placemark>")
                .arg(escaped(row.Misto), number(row.Long), number(row.Latit), number(row.Long + 0.001));
    }
    text += QStringLiteral("\n</Document>\n</kml>");
    return text;
}

QString courseGpx(const std::vector<CourseRecord>& rows, const CourseDrawingOptions& options)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"%1\">")
                       .arg(escaped(kCreator));
    // rows[2] is the SP; a list shorter than three rows gets no waypoint.
    if (rows.size() >= 3) {
        const CourseRecord& sp = rows[2];
        text += QStringLiteral("\n\t<wpt lat=\"%1\" lon=\"%2\">\n\t\t<name>SP</name></wpt>")
                    .arg(number(sp.Latit), number(sp.Long));
    }
    // Each leg piece becomes its own track with a single segment, so separate pieces are not
    // joined. GPX puts lat before lon, unlike KML.
    for (const Polyline& piece : courseLegPieces(rows, options)) {
        text += QStringLiteral("\n\t<trk>\n\t\t<trkseg>");
        for (const GeoPoint& p : piece)
            text += QStringLiteral("\n\t\t\t<trkpt lat=\"%1\" lon=\"%2\"> </trkpt>").arg(number(p.lat), number(p.lon));
        text += QStringLiteral("\n\t\t</trkseg>\n\t</trk>");
    }
    text += QStringLiteral("\n</gpx>");
    return text;
}

QString courseExportPath(const QString& competitionDir, int route, const QString& extension)
{
    const QString word = routeWord(route);
    // The route directory is resolved first, then the file inside the resolved directory. Example:
    // an existing "red" directory holding "Red.KML" yields that file's path for route word RED.
    const QDir routeDir(entryIgnoringCase(QDir(competitionDir), word));
    return entryIgnoringCase(routeDir, word + QLatin1Char('.') + extension);
}

bool exportCourseKml(const Competition& competition, int route, UserDialogs& dialogs)
{
    // checkRoute shows its own messages; when it fails, nothing is written.
    if (!checkRoute(competition, route, dialogs))
        return false;
    return writeExport(courseExportPath(competition.dir, route, QStringLiteral("kml")),
                       courseKml(routeRows(competition, route), competition.settings), dialogs);
}

bool exportCourseGpx(const Competition& competition, int route, UserDialogs& dialogs)
{
    if (!checkRoute(competition, route, dialogs))
        return false;
    return writeExport(courseExportPath(competition.dir, route, QStringLiteral("gpx")),
                       courseGpx(routeRows(competition, route)), dialogs);
}

void refreshCourseKml(const Competition& competition, UserDialogs& dialogs)
{
    // Covers routes 1 to 4, and only those whose KML already exists as a regular file. Each
    // export's result is ignored, so a failing route shows its message and the loop goes on to the
    // next route.
    for (int route = 1; route <= 4; ++route)
        if (QFileInfo(courseExportPath(competition.dir, route, QStringLiteral("kml"))).isFile())
            exportCourseKml(competition, route, dialogs);
}

} // namespace rd
