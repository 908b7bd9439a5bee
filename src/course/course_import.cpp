/*
 * Turns a course text file into course rows and stores them in a competition's course table.
 * parseCourseFile refuses UTF-16 bytes and decodes the rest for parseCourseText. That function
 * checks the comma count of every line before reading any field, then reads each line with
 * readRecord; the first failing check ends parsing with a message naming the line and field.
 * storeCourseRows appends the rows through appendCourseRows, closes every route the file touched
 * with its landing rows, and runs the route check. It commits the bulk edit only when every route
 * passes.
 */
#include "course/course_import.h"
#include "data/routes.h"

#include "common/codepage.h"
#include "course/landing_rows.h"
#include "course/route_check.h"
#include "data/bulk_edit.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <map>
#include <optional>

namespace rd {

namespace {

// Field k exists only when a comma follows it, so 6 commas give the six required fields and 16
// commas the full record.
constexpr int kMinCommas = 6;
constexpr int kMaxCommas = 16;

// What each field holds and the form it takes, as the import messages and
// the manual state them.
struct FieldForm {
    const char* name;
    const char* form;
};
// Indexed by field number minus one in fieldMessage and readRecord, so the entries must stay in
// the field order of a record.
const FieldForm kFields[] = {
    {"route", "1 (RED), 2 (GREEN), 3 (BLUE) or 4 (YELLOW)"},
    {"leg number", "a whole number 0–20"},
    {"place type", "1 T/O, 2 SP, 3, 4 TP, 5 FP, 6 iFP, 7 iSP or 8 LND"},
    {"name", "any text; the first 5 characters are kept"},
    {"latitude", "decimal degrees with a point, -85 to 85 (south negative), e.g. 50.123456"},
    {"longitude", "decimal degrees with a point, -179.999999 to 179.999999 (west negative), e.g. 15.123456"},
    {"TP altitude", "whole feet up to 10000; empty or _ for 0"},
    {"minimum altitude", "whole feet up to 10000; empty or _ for 0"},
    {"maximum altitude", "whole feet up to 99999; empty or _ for 99999 (no limit)"},
    {"gate azimuth", "whole degrees 0–360; empty or _ for 0"},
    {"distance from map", "nautical miles with a point, up to 99; empty or _ for 0 (none)"},
    {"leg type", "one character: 0 straight, 1 arc clockwise, 2 arc anticlockwise; empty or _ for 0"},
    {"arc centre latitude", "decimal degrees with a point, -90 to 90; empty or _ for 0"},
    {"arc centre longitude", "decimal degrees with a point, -179.999999 to 179.999999; empty or _ for 0"},
    {"time check", "one letter, Y or T for yes, N or F for no; empty or _ for yes"},
    {"valid", "one letter, Y or T for yes, N or F for no; empty or _ for yes"},
};

QString fieldMessage(int line, int k, const QString& value)
{
    const FieldForm& f = kFields[k - 1];
    const QString shown = value.isEmpty() ? QStringLiteral("empty") : QStringLiteral("\"%1\"").arg(value);
    return QStringLiteral("line %1, field %2 (%3): %4; expected %5.")
        .arg(line)
        .arg(k)
        .arg(QLatin1String(f.name), shown, QString::fromUtf8(f.form));
}

QString commaCountMessage(int line, const QString& text, int commas)
{
    static const QString rule = QStringLiteral(
        "a course record has 6 to 16 fields, each followed by a comma, the last one too "
        "(fields 7–16 may be empty or left out)");
    // A blank or whitespace-only line has no commas; it gets its own message telling the user to
    // remove it, instead of a count of 0 commas.
    if (text.trimmed().isEmpty())
        return QStringLiteral("line %1 is empty: remove it; %2.").arg(line).arg(rule);
    return QStringLiteral("line %1: %2 comma%3; %4.").arg(line).arg(commas).arg(commas == 1 ? "" : "s", rule);
}

std::optional<int> toInteger(const QString& text)
{
    bool ok = false;
    // toInt on the trimmed text fails on empty text, on fractions such as "1.5" and on trailing
    // letters, and then no value is returned.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> toNumber(const QString& text)
{
    bool ok = false;
    // The C locale makes the point the only decimal separator, whatever the system locale.
    // Infinities and NaN are rejected as well.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double round6(double value)
{
    // Example: 50.1234567 becomes 50.123457. The range checks below test the rounded value.
    return std::round(value * 1e6) / 1e6;
}

bool flagValue(const QString& text)
{
    static const QString yes = QStringLiteral("YyTt");
    // Only the first character counts: Y, y, T or t mean yes, anything else means no. Callers pass
    // only a non-default field of exactly one character, so at(0) exists.
    return yes.contains(text.at(0));
}

// Reads the fields of one record: field k (1-based) is present only when a
// comma follows it. An optional field that is absent, empty or "_" takes its
// default.
class Record {
public:
    explicit Record(const QString& line)
    {
        // Example: "1,0,2,ABC,50.1,15.2," splits into seven parts, the last one empty; dropping it
        // leaves six fields. Text after the last comma, as in "...,15.2,x", is dropped the same
        // way.
        m_fields = line.split(QLatin1Char(','));
        m_fields.removeLast(); // the text after the last comma is not read
    }
    // A field that is absent reads as an empty string.
    QString field(int k) const { return k <= m_fields.size() ? m_fields.at(k - 1) : QString(); }
    bool isDefault(int k) const
    {
        if (k > m_fields.size())
            return true;
        const QString f = m_fields.at(k - 1);
        // The field is not trimmed, so a field of spaces is not a default; it is read and checked.
        return f.isEmpty() || f == QLatin1String("_");
    }

private:
    QStringList m_fields;
};

struct Range {
    double minimum, maximum;
};

// The course table's own ranges, narrower than some of the file's checks.
const Range kLatitude{-85, 85};
// Arc centres may use the full ±90 degrees, while points stay within ±85.
const Range kArcLatitude{-90, 90};
const Range kLongitude{-179.999999, 179.999999};

bool inside(double value, const Range& range)
{
    return value >= range.minimum && value <= range.maximum;
}

// The first failing check of one record, or an empty text with *row filled.
QString readRecord(const QString& line, int number, CourseRecord* row)
{
    // These three starts get their own message before any field is read.
    static const char* const kStarts[][2] = {{",", "a comma"}, {" ", "a space"}, {".", "a dot"}};
    for (const auto& start : kStarts)
        if (line.startsWith(QLatin1String(start[0])))
            return QStringLiteral("line %1 begins with %2; a record begins with its route, %3.")
                .arg(number)
                .arg(QLatin1String(start[1]), QString::fromUtf8(kFields[0].form));

    const Record r(line);
    // bad(k) builds the message for field k, quoting the field's raw text.
    const auto bad = [&](int k) { return fieldMessage(number, k, r.field(k)); };
    CourseRecord out;

    const auto route = toInteger(r.field(1));
    if (!route || *route < 1 || *route > 4)
        return bad(1);
    out.CisEt = qint16(*route);

    const auto leg = toInteger(r.field(2));
    if (!leg || *leg < 0 || *leg > 20)
        return bad(2);
    out.CisUs = qint16(*leg);

    const auto place = toInteger(r.field(3));
    if (!place || *place < kTakeOff || *place > kLandingPoint)
        return bad(3);
    out.CisMi = qint16(*place);

    // Kept as the system code page would hold it.
    out.Misto = fromWindows1250(toWindows1250(r.field(4).left(5)));

    const auto latitude = toNumber(r.field(5));
    // Example: 85.0000004 rounds to 85.000000 and passes; 85.0000006 rounds to 85.000001 and is
    // refused.
    if (!latitude || !inside(round6(*latitude), kLatitude))
        return bad(5);
    out.Latit = round6(*latitude);

    const auto longitude = toNumber(r.field(6));
    if (!longitude || !inside(round6(*longitude), kLongitude))
        return bad(6);
    out.Long = round6(*longitude);

    // Each optional field starts at its default and is overwritten only when the file gives a
    // non-default value.
    out.VyskaTP = 0;
    if (!r.isDefault(7)) {
        const auto v = toInteger(r.field(7));
        if (!v || *v > 10000)
            return bad(7);
        out.VyskaTP = *v;
    }

    out.ZadanaVyskaMin = 0;
    if (!r.isDefault(8)) {
        const auto v = toInteger(r.field(8));
        if (!v || *v > 10000) // the table's limit, below the file's 15000
            return bad(8);
        out.ZadanaVyskaMin = *v;
    }

    // 99999 is the default here and the highest value accepted.
    out.ZadanaVyskaMax = 99999;
    if (!r.isDefault(9)) {
        const auto v = toInteger(r.field(9));
        if (!v || *v > 99999)
            return bad(9);
        out.ZadanaVyskaMax = *v;
    }

    out.AzimBr = 0;
    if (!r.isDefault(10)) {
        const auto v = toInteger(r.field(10));
        if (!v || *v > 360)
            return bad(10);
        out.AzimBr = *v;
    }

    out.DelkaUsMap = 0;
    if (!r.isDefault(11)) {
        const auto v = toNumber(r.field(11));
        // Checked after rounding, so 99.0000004 passes as 99.
        if (!v || round6(*v) > 99)
            return bad(11);
        out.DelkaUsMap = round6(*v);
    }

    out.CircInt = 0;
    if (!r.isDefault(12)) {
        const QString f = r.field(12);
        // More than one character is refused. A single character other than the digits 0 to 2,
        // such as x or 5, is stored as 0 rather than refused.
        if (f.size() > 1)
            return bad(12);
        const int digit = f.at(0).digitValue();
        out.CircInt = qint16(digit >= 0 && digit <= 2 ? digit : 0);
    }

    out.LatitKruz = 0;
    if (!r.isDefault(13)) {
        const auto v = toNumber(r.field(13));
        if (!v)
            return bad(13);
        // Rounded before the range check, so 90.0000004 passes as 90.
        out.LatitKruz = round6(*v);
        if (!inside(out.LatitKruz, kArcLatitude))
            return bad(13);
    }

    out.LongKruz = 0;
    if (!r.isDefault(14)) {
        const auto v = toNumber(r.field(14));
        if (!v)
            return bad(14);
        out.LongKruz = round6(*v);
        if (!inside(out.LongKruz, kLongitude))
            return bad(14);
    }

    // Both flags default to yes when the field is absent, empty or "_".
    out.MerenyCP = true;
    if (!r.isDefault(15)) {
        const QString f = r.field(15);
        if (f.size() > 1)
            return bad(15);
        out.MerenyCP = flagValue(f);
    }

    out.Pl = true;
    if (!r.isDefault(16)) {
        const QString f = r.field(16);
        if (f.size() > 1)
            return bad(16);
        out.Pl = flagValue(f);
    }

    // TaG has no field in the file and is false for every imported row.
    out.TaG = false;
    *row = out;
    return {};
}

} // namespace

ParsedCourse parseCourseText(const QString& text)
{
    // Lines end with CR LF, LF or a lone CR, as the editor that wrote them chose.
    QString normalized = text;
    // CR LF is replaced first, so it becomes one break instead of two; lone CRs are replaced after
    // that.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normalized.split(QLatin1Char('\n'));
    // The line break after the last record does not start another one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    ParsedCourse result;
    // Empty text splits into one empty line, which the step above removes, so a zero-byte file
    // ends here. Only one trailing empty line is removed, so a file ending in two line breaks
    // fails the comma count on its blank last line.
    if (lines.isEmpty()) {
        result.error = QStringLiteral("The file holds no data record.");
        return result;
    }
    // First pass: every line's comma count. A miscounted line late in the file is therefore
    // reported before a bad field on an earlier line.
    for (int i = 0; i < lines.size(); ++i) {
        const int commas = int(lines.at(i).count(QLatin1Char(',')));
        if (commas < kMinCommas || commas > kMaxCommas) {
            result.error = commaCountMessage(i + 1, lines.at(i), commas);
            return result;
        }
    }
    std::vector<CourseRecord> rows;
    rows.reserve(std::size_t(lines.size()));
    // Second pass: the first failing record ends parsing, and result.rows stays empty.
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
    // Without a byte-order mark, UTF-16 is detected by a zero in one of the first two bytes plus
    // NULs making up at least a third of all bytes. ASCII text saved as UTF-16 has every other
    // byte zero: 100 bytes with 50 NULs gives 150 ≥ 100.
    const bool utf16Zeros =
        bytes.size() >= 4 && (bytes.at(0) == 0 || bytes.at(1) == 0) && bytes.count('\0') * 3 >= bytes.size();
    if (utf16Mark || utf16Zeros) {
        ParsedCourse result;
        result.error = kUtf16CourseFile;
        return result;
    }
    // Any other bytes are decoded by decodeUserText before the text checks run.
    return parseCourseText(decodeUserText(bytes));
}

QString appendCourseRows(Competition& competition, const std::vector<CourseRecord>& rows, UserDialogs& dialogs)
{
    // Every early return below skips bulk.commit(), so the partial append is never committed.
    BulkEdit bulk(competition, dialogs);
    ImportingCourse importing(competition);
    for (const CourseRecord& source : rows) {
        const int row = competition.trat.insertRow().row;
        // A negative row means the table refused to add one.
        if (row < 0)
            return QStringLiteral("The course table accepts no new rows now.");
        // assign returns an empty text when it accepts the values, otherwise the table's reason.
        const QString refusal = competition.trat.assign(row, source);
        if (!refusal.isEmpty())
            return refusal;
        // The flag is raised once per appended row, for that row's route number.
        competition.markStale(Stale::Course, source.CisEt);
    }
    bulk.commit();
    return {};
}

namespace {

QString lineList(const std::vector<int>& lines)
{
    if (lines.size() == 1)
        return QStringLiteral("line %1").arg(lines.front());
    return QStringLiteral("lines %1–%2").arg(lines.front()).arg(lines.back());
}

// The last point a route's file rows give, landing rows aside.
int lastPlaceOf(const Competition& competition, int route)
{
    // Follows courseRowsOf order and skips landing rows; returns 0 when the route has no other
    // rows.
    int last = 0;
    for (int row : competition.courseRowsOf(route))
        if (competition.trat[row].CisMi != kLandingPoint)
            last = competition.trat[row].CisMi;
    return last;
}

} // namespace

QString storeCourseRows(Competition& competition, const std::vector<CourseRecord>& rows, UserDialogs& dialogs)
{
    // std::map keeps routes in ascending order, so routes are checked by number and the lowest
    // failing one is reported. Line numbers are the 1-based positions in rows.
    std::map<int, std::vector<int>> linesOf;
    for (std::size_t i = 0; i < rows.size(); ++i)
        linesOf[rows[i].CisEt].push_back(int(i) + 1);
    // Counted before the append; afterwards the count would include the new rows.
    std::map<int, std::size_t> heldBefore;
    for (const auto& [route, lines] : linesOf)
        heldBefore[route] = competition.courseRowsOf(route).size();

    // Committed only after every route has passed; each return before that leaves this edit
    // uncommitted.
    BulkEdit bulk(competition, dialogs);
    const QString refusal = appendCourseRows(competition, rows, dialogs);
    if (!refusal.isEmpty())
        return refusal;
    for (const auto& [route, lines] : linesOf) {
        // The rows a route held before count too: appending to a route that
        // is not empty is the usual way to break it.
        const QString held = heldBefore[route] == 0
                                 ? QString()
                                 : QStringLiteral(" with the %1 rows it held before").arg(heldBefore[route]);
        const QString where =
            QStringLiteral("The %1 route (%2 of the file%3)").arg(routeWord(route), lineList(lines), held);
        QString failure;
        // A route whose last non-landing point is not an FP fails here, before any landing rows
        // are added.
        if (lastPlaceOf(competition, route) != kFinishPoint) {
            failure = QStringLiteral("The last point entered must be FP.");
        } else {
            // The landing rows are completed before the check, so the check sees the route as its
            // computation would.
            completeLandingRows(competition, route, dialogs);
            failure = routeCheckFailure(competition, route);
        }
        if (!failure.isEmpty())
            return QStringLiteral("%1 does not pass the route check: %2\nNothing was stored.").arg(where, failure);
    }
    bulk.commit();
    return {};
}

} // namespace rd
