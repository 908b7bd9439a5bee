#include "course/course_import.h"
#include "data/routes.h"

#include "common/codepage.h"
#include "data/bulk_edit.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <optional>

namespace rd {

namespace {

constexpr int kMinCommas = 6;
constexpr int kMaxCommas = 16;

QString recordMessage(const QString& field, int record, const QString& tail = QStringLiteral("."))
{
    return QStringLiteral("False input in \"%1\" in Data record No. %2%3").arg(field).arg(record).arg(tail);
}

std::optional<int> toInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> toNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double round6(double value)
{
    return std::round(value * 1e6) / 1e6;
}

bool flagValue(const QString& text)
{
    static const QString yes = QStringLiteral("YyTt");
    return yes.contains(text.at(0));
}

// Reads the fields of one record: field k (1-based) is present only when a
// comma follows it. An optional field that is absent, empty or "_" takes its
// default.
class Record {
public:
    explicit Record(const QString& line)
    {
        m_fields = line.split(QLatin1Char(','));
        m_fields.removeLast(); // the text after the last comma is not read
    }
    QString field(int k) const { return k <= m_fields.size() ? m_fields.at(k - 1) : QString(); }
    bool isDefault(int k) const
    {
        if (k > m_fields.size())
            return true;
        const QString f = m_fields.at(k - 1);
        return f.isEmpty() || f == QLatin1String("_");
    }

private:
    QStringList m_fields;
};

struct Range {
    double minimum, maximum;
    QString text;
};

// The course table's own ranges, narrower than some of the file's checks.
const Range kLatitude{-85, 85, QStringLiteral("-85 to 85")};
const Range kArcLatitude{-90, 90, QStringLiteral("-90 to 90")};
const Range kLongitude{-179.999999, 179.999999, QStringLiteral("-179.999999 to 179.999999")};

QString outOfRange(const QString& field, int record, const Range& range)
{
    return recordMessage(field, record, QStringLiteral(" (outside %1).").arg(range.text));
}

bool inside(double value, const Range& range)
{
    return value >= range.minimum && value <= range.maximum;
}

// The first failing check of one record, or an empty text with *row filled.
QString readRecord(const QString& line, int number, CourseRecord* row)
{
    if (line.startsWith(QLatin1Char(',')))
        return QStringLiteral("Begining of row No. %1 can not start with a \"comma\".").arg(number);
    if (line.startsWith(QLatin1Char(' ')))
        return QStringLiteral("Begining of row No. %1 can not start with a \"space\".").arg(number);
    if (line.startsWith(QLatin1Char('.')))
        return QStringLiteral("Begining of row No. %1 can not start with a \"dot\".").arg(number);

    const Record r(line);
    CourseRecord out;

    const auto route = toInteger(r.field(1));
    if (!route || *route < 1 || *route > 4)
        return recordMessage(QStringLiteral("Number (colour) of route"), number);
    out.CisEt = qint16(*route);

    const auto leg = toInteger(r.field(2));
    if (!leg || *leg < 0 || *leg > 20)
        return recordMessage(QStringLiteral("Leg No."), number);
    out.CisUs = qint16(*leg);

    const auto place = toInteger(r.field(3));
    if (!place || *place < kTakeOff || *place > kLandingPoint)
        return recordMessage(QStringLiteral("Place No."), number);
    out.CisMi = qint16(*place);

    // Kept as the system code page would hold it.
    out.Misto = fromWindows1250(toWindows1250(r.field(4).left(5)));

    const auto latitude = toNumber(r.field(5));
    if (!latitude)
        return recordMessage(QStringLiteral("Latitude"), number);
    out.Latit = round6(*latitude);
    if (!inside(out.Latit, kLatitude))
        return outOfRange(QStringLiteral("Latitude"), number, kLatitude);

    const auto longitude = toNumber(r.field(6));
    if (!longitude)
        return recordMessage(QStringLiteral("Longitude"), number);
    out.Long = round6(*longitude);
    if (!inside(out.Long, kLongitude))
        return outOfRange(QStringLiteral("Longitude"), number, kLongitude);

    out.VyskaTP = 0;
    if (!r.isDefault(7)) {
        const auto v = toInteger(r.field(7));
        if (!v)
            return recordMessage(QStringLiteral("Altitude of TP"), number);
        if (*v > 10000)
            return recordMessage(QStringLiteral("Altitude of TP"), number, QStringLiteral("(> 10000)."));
        out.VyskaTP = *v;
    }

    out.ZadanaVyskaMin = 0;
    if (!r.isDefault(8)) {
        const auto v = toInteger(r.field(8));
        if (!v)
            return recordMessage(QStringLiteral("Altitude Min."), number);
        if (*v > 15000)
            return recordMessage(QStringLiteral("Altitude min."), number, QStringLiteral("(> 15000 ft)."));
        if (*v > 10000)
            return recordMessage(QStringLiteral("Altitude min."), number, QStringLiteral(" (max. 10000 ft)."));
        out.ZadanaVyskaMin = *v;
    }

    out.ZadanaVyskaMax = 99999;
    if (!r.isDefault(9)) {
        const auto v = toInteger(r.field(9));
        if (!v)
            return recordMessage(QStringLiteral("Altitude Max."), number);
        if (*v > 99999)
            return recordMessage(QStringLiteral("Altitude max."), number, QStringLiteral("(max.99999 ft)."));
        out.ZadanaVyskaMax = *v;
    }

    out.AzimBr = 0;
    if (!r.isDefault(10)) {
        const auto v = toInteger(r.field(10));
        if (!v)
            return recordMessage(QStringLiteral("Gate azimuth"), number);
        if (*v > 360)
            return recordMessage(QStringLiteral("Gate azimuth"), number, QStringLiteral(" (max. 360)."));
        out.AzimBr = *v;
    }

    out.DelkaUsMap = 0;
    if (!r.isDefault(11)) {
        const auto v = toNumber(r.field(11));
        if (!v)
            return recordMessage(QStringLiteral("Distance from map"), number);
        out.DelkaUsMap = round6(*v);
        if (out.DelkaUsMap > 99)
            return recordMessage(QStringLiteral("Distance from map"), number, QStringLiteral(" (max. 99 NM)."));
    }

    out.CircInt = 0;
    if (!r.isDefault(12)) {
        const QString f = r.field(12);
        if (f.size() > 1)
            return recordMessage(QStringLiteral("Leg type"), number);
        const int digit = f.at(0).digitValue();
        out.CircInt = qint16(digit >= 0 && digit <= 2 ? digit : 0);
    }

    out.LatitKruz = 0;
    if (!r.isDefault(13)) {
        const auto v = toNumber(r.field(13));
        if (!v)
            return recordMessage(QStringLiteral("Arc Latitude"), number);
        out.LatitKruz = round6(*v);
        if (!inside(out.LatitKruz, kArcLatitude))
            return outOfRange(QStringLiteral("Arc Latitude"), number, kArcLatitude);
    }

    out.LongKruz = 0;
    if (!r.isDefault(14)) {
        const auto v = toNumber(r.field(14));
        if (!v)
            return recordMessage(QStringLiteral("Arc Longitude"), number);
        out.LongKruz = round6(*v);
        if (!inside(out.LongKruz, kLongitude))
            return outOfRange(QStringLiteral("Arc Longitude"), number, kLongitude);
    }

    out.MerenyCP = true;
    if (!r.isDefault(15)) {
        const QString f = r.field(15);
        if (f.size() > 1)
            return recordMessage(QStringLiteral("Time Check?"), number);
        out.MerenyCP = flagValue(f);
    }

    out.Pl = true;
    if (!r.isDefault(16)) {
        const QString f = r.field(16);
        if (f.size() > 1)
            return recordMessage(QStringLiteral("Valid?"), number);
        out.Pl = flagValue(f);
    }

    out.TaG = false;
    *row = out;
    return {};
}

} // namespace

ParsedCourse parseCourseText(const QString& text)
{
    // Lines end with CR LF, LF or a lone CR, as the editor that wrote them chose.
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalized.split(QLatin1Char('\n'));
    // The line break after the last record does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    ParsedCourse result;
    if (lines.isEmpty()) {
        result.error = QStringLiteral("The file holds no data record.");
        return result;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const int commas = int(lines.at(i).count(QLatin1Char(',')));
        if (commas < kMinCommas || commas > kMaxCommas) {
            result.error =
                QStringLiteral("Number of Items (too many, or less than required) in data record No. %1.").arg(i + 1);
            return result;
        }
    }
    std::vector<CourseRecord> rows;
    rows.reserve(std::size_t(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        CourseRecord row;
        const QString error = readRecord(lines.at(i), i + 1, &row);
        if (!error.isEmpty()) {
            result.error = error;
            return result;
        }
        rows.push_back(row);
    }
    result.rows = std::move(rows);
    return result;
}

ParsedCourse parseCourseFile(const QByteArray& bytes)
{
    // UTF-16 read as 8-bit text would fail on its first record for no visible reason.
    const bool utf16Mark = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const bool utf16Zeros =
        bytes.size() >= 4 && (bytes.at(0) == 0 || bytes.at(1) == 0) && bytes.count('\0') * 3 >= bytes.size();
    if (utf16Mark || utf16Zeros) {
        ParsedCourse result;
        result.error = kUtf16CourseFile;
        return result;
    }
    return parseCourseText(decodeUserText(bytes));
}

QString appendCourseRows(Competition& competition, const std::vector<CourseRecord>& rows, UserDialogs& dialogs)
{
    BulkEdit bulk(competition, dialogs);
    ImportingCourse importing(competition);
    for (const CourseRecord& source : rows) {
        const int row = competition.trat.insertRow().row;
        if (row < 0)
            return QStringLiteral("The course table accepts no new rows now.");
        const QString refusal = competition.trat.assign(row, source);
        if (!refusal.isEmpty())
            return refusal;
        competition.markStale(Stale::Course, source.CisEt);
    }
    bulk.commit();
    return {};
}

} // namespace rd
