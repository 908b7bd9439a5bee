/*
 * Turns a GPX, KML or KMZ route file into course rows. readRouteFile unpacks a KMZ to its KML when
 * the file name says so. PointCollector then streams the XML once, keeping GPX route points,
 * waypoints and track points, or KML placemark points and line-string points, in separate lists,
 * and hands back the first list that is not empty. routeRowsFromFile gives each point a kind from
 * its name or from a kinds list, drops landing points, checks ranges, repeats, leg count and
 * take-offs, and builds the rows with routeFileRow. It puts the file name before every failure,
 * and a refused file gives no rows.
 */
#include "course/route_file_import.h"

#include "common/codepage.h"
#include "course/kmz_file.h"
#include "data/routes.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace rd {

namespace {

std::optional<double> toNumber(QStringView text)
{
    bool ok = false;
    // The C locale reads a point as the decimal mark whatever the user's locale: "50.5" is read
    // and "50,5" is not; surrounding spaces are dropped.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // Infinity and NaN parse but are refused here, so no later range check ever sees them.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Names in messages: short and without control characters.
QString shown(const QString& text)
{
    // Long names are cut to 40 characters and control characters become "?", so a file's text
    // cannot break a message across lines; the result is quoted.
    QString s = text.left(40);
    for (QChar& c : s)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return u'"' + s + u'"';
}

// Collects the points while the document is read, whichever format it is.
class PointCollector {
public:
    explicit PointCollector(const QByteArray& bytes) : m_xml(bytes) {}

    // Reads the whole document in one pass. Faults rank as follows: a DTD or a failed start
    // element stops at once; an XML syntax error comes next; then a fault noted while reading,
    // such as a bad coordinate; then a missing root. Only after all of these are the points looked
    // at.
    RouteFilePoints run()
    {
        RouteFilePoints out;
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
                // Refused as soon as it is met, before any entity in it could be expanded.
                out.error = QStringLiteral("holds a document type declaration (entities are not accepted)");
                return out;
            case QXmlStreamReader::StartElement:
                if (!start()) {
                    out.error = m_error;
                    return out;
                }
                break;
            case QXmlStreamReader::EndElement: end(); break;
            // Text is gathered between tags, and start() and end() clear it, so at an end tag it
            // holds only what followed the last tag: "TP1" for <name>TP1</name>.
            case QXmlStreamReader::Characters: m_text += m_xml.text(); break;
            default: break;
            }
        }
        if (m_xml.hasError()) {
            // A file that is empty or only white space ends before any element; this case is told
            // apart from a file holding some other kind of text.
            if (m_root.isEmpty() && m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                out.error = QStringLiteral("is empty or holds no XML element");
                return out;
            }
            out.error = m_root.isEmpty() ? QStringLiteral("is not an XML file (%1)").arg(m_xml.errorString())
                                         : QStringLiteral("is not well-formed XML: line %1: %2")
                                               .arg(m_xml.lineNumber())
                                               .arg(m_xml.errorString());
            return out;
        }
        if (!m_error.isEmpty()) {
            out.error = m_error;
            return out;
        }
        if (m_root.isEmpty()) {
            out.error = QStringLiteral("is empty or holds no XML element");
            return out;
        }
        // Routes first, then waypoints, then tracks: a file with a route often
        // lists the same points as waypoints too. In KML the point placemarks
        // are named; a line string only draws the route.
        for (auto* list : {&m_routePoints, &m_waypoints, &m_trackPoints, &m_placemarkPoints, &m_linePoints})
            if (!list->empty()) {
                // The first non-empty list wins: a GPX with both route points and waypoints gives
                // only its route points, and a KML with point placemarks ignores its line strings.
                out.points = std::move(*list);
                return out;
            }
        // The message names what the root's format could have held.
        out.error = m_root == u"gpx" ? QStringLiteral("holds no route point, waypoint or track point")
                                     : QStringLiteral("holds no placemark point or line string");
        return out;
    }

private:
    // m_stack holds the open elements from the root down: parent(0) is its last entry and
    // parent(1) the one above it. In end(), which calls this after taking the closed element off,
    // parent(0) is the element that enclosed it. A stack too shallow gives an empty text.
    QString parent(int up = 1) const { return m_stack.size() > up ? m_stack.at(m_stack.size() - 1 - up) : QString(); }

    bool start()
    {
        const QString name = m_xml.name().toString();
        // The first element decides the format for the whole document; a root other than gpx or
        // kml fails at once.
        if (m_root.isEmpty()) {
            m_root = name;
            if (name != u"gpx" && name != u"kml") {
                m_error = QStringLiteral("is neither GPX nor KML (its first element is <%1>)").arg(name.left(40));
                return false;
            }
        }
        m_stack << name;
        m_text.clear();
        // A GPX point's position comes from its opening tag, and m_point is reset so that no name
        // from the point before carries over. A name, if any, arrives later, and the point is
        // stored when its element closes.
        if (m_root == u"gpx" && (name == u"rtept" || name == u"wpt" || name == u"trkpt")) {
            const auto attributes = m_xml.attributes();
            const auto lat = toNumber(attributes.value(QStringLiteral("lat")));
            const auto lon = toNumber(attributes.value(QStringLiteral("lon")));
            // A lat or lon that is missing, unreadable or infinite stops the reading, and the
            // message gives the line.
            if (!lat || !lon) {
                m_error =
                    QStringLiteral("line %1: a <%2> without a readable lat and lon").arg(m_xml.lineNumber()).arg(name);
                return false;
            }
            m_point = RouteFilePoint{QString(), *lat, *lon};
        }
        if (m_root == u"kml" && name == u"Placemark") {
            m_placemarkName.clear();
            // Remembers where this placemark's points will begin, so that its name can be given to
            // all of them when it closes.
            m_placemarkFirst = m_placemarkPoints.size();
        }
        return true;
    }

    void end()
    {
        if (m_stack.isEmpty())
            return;
        const QString name = m_stack.takeLast();
        const QString text = m_text.trimmed();
        m_text.clear();
        if (m_root == u"gpx") {
            // Only a <name> directly inside a GPX point names it; the <name> of a route or track
            // is ignored.
            if (name == u"name" && (parent(0) == u"rtept" || parent(0) == u"wpt" || parent(0) == u"trkpt"))
                m_point.name = text;
            else if (name == u"rtept")
                m_routePoints.push_back(m_point);
            else if (name == u"wpt")
                m_waypoints.push_back(m_point);
            else if (name == u"trkpt")
                m_trackPoints.push_back(m_point);
            return;
        }
        // For KML only these closings matter; a <name> elsewhere, such as one inside a Folder, is
        // skipped.
        if (name == u"name" && parent(0) == u"Placemark") {
            m_placemarkName = text;
        } else if (name == u"coordinates" && parent(0) == u"Point") {
            // Coordinates inside a <Point> go to the placemark list, those inside a <LineString>
            // to the line list.
            readCoordinates(text, m_placemarkPoints);
        } else if (name == u"coordinates" && parent(0) == u"LineString") {
            readCoordinates(text, m_linePoints);
        } else if (name == u"Placemark") {
            // The name may follow the geometry.
            for (std::size_t i = m_placemarkFirst; i < m_placemarkPoints.size(); ++i)
                m_placemarkPoints[i].name = m_placemarkName;
        }
    }

    // "lon,lat[,alt]" tuples separated by white space.
    void readCoordinates(const QString& text, std::vector<RouteFilePoint>& into)
    {
        // Static, so the expression is built once for all calls.
        static const QRegularExpression space(QStringLiteral("\\s+"));
        // "14.25,50.10,300 14.30,50.12" gives two points: lat 50.10, lon 14.25 and lat 50.12, lon
        // 14.30; an altitude is not read.
        for (const QString& tuple : text.split(space, Qt::SkipEmptyParts)) {
            const QStringList parts = tuple.split(u',');
            const auto lon = parts.size() >= 2 ? toNumber(parts.at(0)) : std::nullopt;
            const auto lat = parts.size() >= 2 ? toNumber(parts.at(1)) : std::nullopt;
            // A bad tuple is skipped and reading goes on. Only the first such fault is kept, and
            // run() reports it once the document is read, so the file is refused all the same.
            if (!lon || !lat) {
                if (m_error.isEmpty())
                    m_error = QStringLiteral("line %1: coordinates %2 are not longitude,latitude")
                                  .arg(m_xml.lineNumber())
                                  .arg(shown(tuple));
                continue;
            }
            into.push_back(RouteFilePoint{QString(), *lat, *lon});
        }
    }

    QXmlStreamReader m_xml;
    // The root element's name, empty until the first start tag; it decides which elements are
    // read.
    QString m_root;
    QStringList m_stack;
    QString m_text;
    QString m_error;
    // The GPX point being read, filled from its opening tag and its name child.
    RouteFilePoint m_point;
    QString m_placemarkName;
    std::size_t m_placemarkFirst = 0;
    // One list per source, kept apart so that run() can choose among them by preference.
    std::vector<RouteFilePoint> m_routePoints, m_waypoints, m_trackPoints, m_placemarkPoints, m_linePoints;
};

// The place kind a name or a kinds entry states; 0 when it states none.
int kindOf(const QString& text)
{
    // Anchored at the start and case-insensitive. The lookahead refuses a letter right after the
    // word, so "TP 3", "tp3" and "T/O west" match, while "TPX" and "Spire" give 0.
    static const QRegularExpression pattern(QStringLiteral("^(T/?O|ISP|IFP|SP|TP|FP|LND|LANDING)(?![A-Z])"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return 0;
    const QString word = match.captured(1).toUpper();
    // "TO" and "T/O" are the only captured words that begin with T and end with O.
    if (word.startsWith(u'T') && word.endsWith(u'O'))
        return kTakeOff;
    if (word == u"ISP")
        return kInterStart;
    if (word == u"IFP")
        return kInterFinish;
    if (word == u"SP")
        return kStartPoint;
    if (word == u"TP")
        return kTurnPoint;
    if (word == u"FP")
        return kFinishPoint;
    // What is left here is LND or LANDING.
    return kLandingPoint;
}

constexpr int kMaxLegs = 20;

const QString kKindWords = QStringLiteral("T/O, SP, TP, FP, iSP, iFP or LND");

// 50.12345678 becomes 50.123457.
double round6(double value)
{
    return std::round(value * 1e6) / 1e6;
}

} // namespace

RouteFilePoints readRouteFilePoints(const QByteArray& bytes)
{
    return PointCollector(bytes).run();
}

RouteFilePoints readRouteFile(const QString& fileName, const QByteArray& bytes)
{
    // The path depends only on the name: a KMZ's bytes under another name are read as XML and fail
    // there.
    if (!isKmzFileName(fileName))
        return readRouteFilePoints(bytes);
    // Unpacks at most kMaxKmzKmlBytes, the default limit.
    const KmzContents kmz = kmlFromKmz(bytes);
    if (!kmz.error.isEmpty())
        return RouteFilePoints{{}, kmz.error};
    RouteFilePoints read = readRouteFilePoints(kmz.kml);
    // Say which document inside the archive the fault is in.
    if (!read.error.isEmpty())
        read.error =
            kmz.entryName + (read.error.startsWith(u"line ") ? QStringLiteral(", ") : QStringLiteral(" ")) + read.error;
    return read;
}

int routePointKind(const QString& text)
{
    return kindOf(text);
}

CourseRecord routeFileRow(const RouteFilePoint& point, int route, int kind)
{
    CourseRecord row;
    row.CisEt = qint16(route);
    row.CisMi = qint16(kind);
    // Kept as the system code page would hold it.
    row.Misto = fromWindows1250(toWindows1250(point.name.left(5)));
    row.Latit = round6(point.latitude);
    row.Long = round6(point.longitude);
    // Fields not set here keep CourseRecord's defaults, CisUs included, which the caller numbers.
    row.ZadanaVyskaMax = 99999;
    row.MerenyCP = true;
    row.Pl = true;
    return row;
}

QString landingPointsNote(const QString& fileName, int landings)
{
    // One landing gives "1 landing point left out", three give "3 landing points left out".
    return QStringLiteral("%1: %2 landing point%3 left out; the program makes the landing rows.")
        .arg(fileName)
        .arg(landings)
        .arg(landings == 1 ? "" : "s");
}

RouteFileRows routeRowsFromFile(const QString& fileName, const QByteArray& bytes, int route, const QStringList& kinds)
{
    RouteFileRows out;
    // Every refusal clears the rows and notes already made, so a caller sees either a full result
    // or only an error.
    const auto refuse = [&](const QString& why) {
        out.error = QStringLiteral("%1: %2.").arg(fileName, why);
        out.rows.clear();
        out.notes.clear();
        return out;
    };
    RouteFilePoints read = readRouteFile(fileName, bytes);
    if (!read.error.isEmpty())
        return refuse(read.error);
    const std::vector<RouteFilePoint>& points = read.points;
    const int count = int(points.size());
    // Counted before landing points are dropped, so 38 points are refused even if some would be
    // left out.
    if (count > kMaxRouteFilePoints)
        return refuse(QStringLiteral("%1 points; a route takes at most %2").arg(count).arg(kMaxRouteFilePoints));
    // A kinds list must pair one to one with the file's points, landing points included.
    if (!kinds.isEmpty() && kinds.size() != count)
        return refuse(QStringLiteral("%1 points, but %2 kinds were given; give one kind per point, in file order")
                          .arg(count)
                          .arg(kinds.size()));

    const auto label = [&](int i) {
        return points[i].name.isEmpty() ? QStringLiteral("point %1").arg(i + 1)
                                        : QStringLiteral("point %1 (%2)").arg(i + 1).arg(shown(points[i].name));
    };

    int leg = 0;
    int takeOffs = 0;
    int landings = 0;
    for (int i = 0; i < count; ++i) {
        const RouteFilePoint& p = points[i];
        // A kinds list, when given, is used in place of every name.
        const int kind = kindOf(kinds.isEmpty() ? p.name : kinds.at(i));
        if (kind == 0) {
            if (!kinds.isEmpty())
                return refuse(
                    QStringLiteral("kind %1 (%2) is not one of %3").arg(i + 1).arg(shown(kinds.at(i)), kKindWords));
            return refuse(QStringLiteral("the name of %1 does not say its kind; give the kinds of all %2 points in "
                                         "order (%3)")
                              .arg(label(i))
                              .arg(count)
                              .arg(kKindWords));
        }
        // Landing points are counted for the note but take no leg and face no range or repeat
        // check.
        if (kind == kLandingPoint) {
            ++landings;
            continue;
        }
        // The range checks use the six-decimal values the row will hold, while the messages show
        // the file's value.
        const double latitude = round6(p.latitude);
        const double longitude = round6(p.longitude);
        if (latitude < -85 || latitude > 85)
            return refuse(QStringLiteral("%1: latitude %2 is outside -85 to 85").arg(label(i)).arg(p.latitude));
        if (longitude < -179.999999 || longitude > 179.999999)
            return refuse(QStringLiteral("%1: longitude %2 is outside -180 to 180").arg(label(i)).arg(p.longitude));
        // Compared with the last row kept, so two equal points with a landing point between them
        // are still refused.
        if (!out.rows.empty() && out.rows.back().Latit == latitude && out.rows.back().Long == longitude)
            return refuse(QStringLiteral("%1 lies on the point before it; remove one of them").arg(label(i)));

        CourseRecord row = routeFileRow(p, route, kind);
        if (kind == kTakeOff)
            ++takeOffs;
        // T/O and SP stay on leg 0, and each later point begins the next leg: T/O, T/O, SP, TP,
        // TP, FP get legs 0, 0, 0, 1, 2, 3.
        if (kind != kTakeOff && kind != kStartPoint)
            ++leg;
        // Checked as each row is numbered, so the message names the first point past the limit.
        if (leg > kMaxLegs)
            return refuse(QStringLiteral("%1 would begin leg %2; a route has at most %3 legs")
                              .arg(label(i))
                              .arg(leg)
                              .arg(kMaxLegs));
        row.CisUs = qint16(kind == kTakeOff || kind == kStartPoint ? 0 : leg);
        out.rows.push_back(row);
    }
    // Exactly two take-offs are needed, the ends of the take-off line. This is checked after all
    // points, so a kind or range fault further on is reported first.
    if (takeOffs != 2)
        return refuse(QStringLiteral("%1 T/O point%2; two T/O points are needed (the take-off line's ends)")
                          .arg(takeOffs)
                          .arg(takeOffs == 1 ? "" : "s"));
    if (landings > 0)
        out.notes << landingPointsNote(fileName, landings);
    return out;
}

} // namespace rd
