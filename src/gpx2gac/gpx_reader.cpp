/*
 * Streams a GPX document with QXmlStreamReader through gpx, trk, trkseg, trkpt and gpx, rte,
 * rtept, builds one GpxPoint per point element and hands it to the caller's PointHandler. Reader
 * holds the stream, the namespace taken from the root element, running counters of tracks,
 * segments and points, and stop_, the first refusal text. Each level goes through readChildren,
 * which skips elements of other namespaces and unwinds with false once a child fails. run then
 * reports stop_ or, if that is empty, the XML error. After the tree, the rest of the stream is
 * still read so that damage after it is reported.
 */
#include "gpx_reader.h"
#include "coordinates.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace gpx2gac {

namespace {

// The two namespaces accepted on the root; an empty namespace is accepted too.
const QString kGpx10 = QStringLiteral("http://www.topografix.com/GPX/1/0");
const QString kGpx11 = QStringLiteral("http://www.topografix.com/GPX/1/1");

// Input text shown in a message: short, and no control characters that
// could break the line or drive a terminal.
QString shown(QStringView text)
{
    // Text beyond 40 characters is cut and marked with "...".
    QString s = text.left(40).toString();
    for (QChar& c : s)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return u'"' + s + (text.size() > 40 ? QStringLiteral("...\"") : QStringLiteral("\""));
}

// xsd:dateTime; GPX times are UTC, so one without a zone is taken as UTC.
// A bare date would read as midnight: it is no time of a fix.
std::optional<qint64> parseUtcMs(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Requires a time part after a separator at index 10, so a bare date is refused before Qt
    // could read it as midnight.
    if (trimmed.size() < 19 || (trimmed[10] != u'T' && trimmed[10] != u' '))
        return std::nullopt;
    QDateTime t = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!t.isValid())
        return std::nullopt;
    // A time without a zone keeps its wall clock but is read as UTC.
    if (t.timeSpec() == Qt::LocalTime)
        t.setTimeSpec(Qt::UTC);
    return t.toMSecsSinceEpoch();
}

class Reader {
public:
    Reader(QIODevice& in, const PointHandler& onPoint, GpxContents& contents)
        : xml_(&in), onPoint_(onPoint), contents_(contents)
    {
    }

    QString run()
    {
        if (!xml_.readNextStartElement()) {
            // Premature end on the first element means no element at all, as in an empty file.
            if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                return QStringLiteral("is empty or holds no XML element");
            return xmlError();
        }
        if (xml_.name() != u"gpx")
            return QStringLiteral("is not a GPX file (its first element is <%1>)").arg(xml_.name());
        // Children must carry this same namespace to be read, so a document without one only has
        // its unqualified elements read.
        ns_ = xml_.namespaceUri().toString();
        if (!ns_.isEmpty() && ns_ != kGpx10 && ns_ != kGpx11)
            return QStringLiteral("is not GPX 1.0 or 1.1 (namespace %1)").arg(shown(ns_));

        if (!readChildren([this] { return readGpxChild(); }))
            return stopReason();
        while (!xml_.atEnd())
            xml_.readNext(); // a cut or damaged end is an error too
        return xml_.hasError() ? xmlError() : QString();
    }

private:
    bool readGpxChild()
    {
        if (xml_.name() == u"trk") {
            // Counted before its children, so its points carry this track's 1-based number.
            ++tracks_;
            return readChildren([this] { return readTrackChild(); });
        }
        if (xml_.name() == u"rte")
            return readChildren([this] { return readPointIf(u"rtept", PointKind::Route); });
        if (xml_.name() == u"wpt")
            ++contents_.waypoints;
        xml_.skipCurrentElement(); // metadata, waypoints, extensions
        return true;
    }

    bool readTrackChild()
    {
        if (xml_.name() == u"trkseg") {
            // Counted over the whole file, not restarted for each track.
            ++segments_;
            return readChildren([this] { return readPointIf(u"trkpt", PointKind::Track); });
        }
        xml_.skipCurrentElement();
        return true;
    }

    // Calls `onChild` on each child element of our namespace; returns false
    // when it stops or the document is broken.
    template <typename F>
    bool readChildren(F onChild)
    {
        while (xml_.readNextStartElement()) {
            if (xml_.namespaceUri() != ns_)
                xml_.skipCurrentElement();
            else if (!onChild())
                return false;
        }
        // The loop ends at the parent's end tag or on an error; hasError tells the two apart.
        return !xml_.hasError();
    }

    bool readPointIf(QStringView name, PointKind kind)
    {
        if (xml_.name() != name) {
            xml_.skipCurrentElement();
            return true;
        }
        GpxPoint p;
        p.kind = kind;
        // Counted before any check, so a refused point is still named by its place among its kind.
        p.number = ++(kind == PointKind::Track ? trackPoints_ : routePoints_);
        // Taken at the start tag, before the children move the stream on.
        p.line = xml_.lineNumber();
        if (kind == PointKind::Track) {
            p.track = tracks_;
            p.segment = segments_;
        }
        const QXmlStreamAttributes attributes = xml_.attributes();
        // A bad latitude stops the point before its longitude is looked at.
        if (!readCoordinate(p, attributes, QLatin1String("lat"), 90.0, p.latDeg, p.latThousandths)
            || !readCoordinate(p, attributes, QLatin1String("lon"), 180.0, p.lonDeg, p.lonThousandths))
            return false;

        // Reads children up to the point's end tag; a repeated element overwrites the value read
        // before it.
        while (xml_.readNextStartElement()) {
            if (xml_.namespaceUri() != ns_) {
                xml_.skipCurrentElement();
            } else if (xml_.name() == u"ele") {
                if (!readNumber(p, QLatin1String("elevation"), p.elevationM))
                    return false;
            } else if (xml_.name() == u"speed") {
                if (!readNumber(p, QLatin1String("speed"), p.speedMs, 0.0, 1e6))
                    return false;
            } else if (xml_.name() == u"course") {
                if (!readNumber(p, QLatin1String("course"), p.courseDeg, 0.0, 360.0))
                    return false;
            } else if (xml_.name() == u"time") {
                const QString text = xml_.readElementText();
                p.utcMs = parseUtcMs(text);
                if (!p.utcMs)
                    return refuse(p, QStringLiteral("has an unreadable time %1").arg(shown(text)));
            } else {
                xml_.skipCurrentElement();
            }
        }
        if (xml_.hasError())
            return false;
        // Called only once the whole element is read; a non-empty return becomes stop_ and ends
        // the reading.
        stop_ = onPoint_(p);
        return stop_.isEmpty();
    }

    // The text of the current element as a number within [low, high].
    bool readNumber(const GpxPoint& p, QLatin1String what, std::optional<double>& value,
                    double low = -std::numeric_limits<double>::max(), double high = std::numeric_limits<double>::max())
    {
        // Reads the element to its end tag, so the caller's loop goes on with the next sibling.
        const QString text = xml_.readElementText();
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return refuse(p, QStringLiteral("has an unreadable %1 %2").arg(what, shown(text)));
        if (number < low || number > high)
            return refuse(p, QStringLiteral("has %1 %2 out of range").arg(what, shown(text)));
        value = number;
        return true;
    }

    bool readCoordinate(const GpxPoint& p, const QXmlStreamAttributes& attributes, QLatin1String name, double limit,
                        double& degrees, std::int64_t& thousandths)
    {
        if (!attributes.hasAttribute(name))
            return refuse(p, QStringLiteral("has no %1 attribute").arg(name));
        const QStringView text = attributes.value(name);
        // Parsed twice: exact thousandths for the record and degrees for the range check and
        // distances; both must succeed.
        const std::optional<std::int64_t> value = thousandthsOfMinute(text);
        bool ok = false;
        degrees = text.trimmed().toDouble(&ok);
        if (!value || !ok)
            return refuse(p, QStringLiteral("has an unreadable %1 %2").arg(name, shown(text)));
        // limit is 90 for lat and 180 for lon.
        if (std::fabs(degrees) > limit)
            return refuse(p, QStringLiteral("has %1 %2 out of range").arg(name, shown(text)));
        thousandths = *value;
        return true;
    }

    bool refuse(const GpxPoint& p, const QString& what)
    {
        // Stored so stopReason reports this instead of an XML error once readChildren unwinds.
        stop_ = describe(p) + u' ' + what;
        return false;
    }

    // An empty stop_ means the XML reader stopped the reading.
    QString stopReason() const { return stop_.isEmpty() ? xmlError() : stop_; }

    QString xmlError() const
    {
        return QStringLiteral("is not well-formed XML: %1 (line %2, column %3)")
            .arg(xml_.errorString())
            .arg(xml_.lineNumber())
            .arg(xml_.columnNumber());
    }

    QXmlStreamReader xml_;
    // Both references only need to outlive run, which readGpx calls on a temporary Reader.
    const PointHandler& onPoint_;
    GpxContents& contents_;
    QString ns_;
    QString stop_;
    qint64 trackPoints_ = 0;
    qint64 routePoints_ = 0;
    int tracks_ = 0;
    int segments_ = 0;
};

} // namespace

QString describe(const GpxPoint& point)
{
    return QStringLiteral("%1 point %2 (line %3)")
        .arg(point.kind == PointKind::Track ? QStringLiteral("track") : QStringLiteral("route"))
        .arg(point.number)
        .arg(point.line);
}

QString readGpx(QIODevice& in, const PointHandler& onPoint, GpxContents* contents)
{
    // Gives the Reader a counter to write to when the caller passes none.
    GpxContents ignored;
    return Reader(in, onPoint, contents ? *contents : ignored).run();
}

} // namespace gpx2gac
