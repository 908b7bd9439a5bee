/*
 * Reads, writes and edits the one-line settings file: a version field, then 137 fields each ended
 * by '_', then an optional web text and map flag. One table of SettingField entries, built once,
 * ties each field's position and name to a Settings member. It also gives the field's text format,
 * the check a user's value must pass and the effect of an edit. Parsing and the setters work on a
 * copy and assign it only when every step succeeded, so a failure leaves the caller's settings
 * unchanged. setSetting checks a user's value first, then stores it through the same conversion
 * the reader uses.
 */
#include "data/settings_line.h"

#include "common/atomic_file.h"
#include "common/codepage.h"
#include "common/day_time.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <stdexcept>
#include <vector>

namespace rd {

// The settings line reads and writes the change flags with the other fields.
struct SettingsLine {
    // Settings befriends this struct, so the field table reaches the private change flags only
    // through Settings::flag.
    static bool* flag(Settings& settings, Stale what, int route = 0) { return settings.flag(what, route); }
};

namespace {

// How a field's text maps to its member: Integer to qint32, Int16 and RouteNumber to qint16, Flag
// and WrittenAsZero to bool, Time to double, Text and DecimalText to QString. store and textOf
// cast the member pointer according to this format.
enum class Format { Integer, Int16, Flag, Time, Text, DecimalText, WrittenAsZero, RouteNumber };

// How a value given by a user for a setting is checked: the limits and the
// mask of its box in the constants windows, or its editor's rule.
enum class Check {
    NotSettable,
    WholeNumber,  // from minimum to maximum
    Flag,         // 0 or 1
    Time,         // h:mm:ss below 24 hours
    Minutes,      // a time picker: whole minutes below an hour
    HoursMinutes, // a time picker: hours and whole minutes
    Text,         // at most `maximum` characters, no control characters
    ThreeDigits,  // a masked box "999"
    TwoDecimals,  // a masked box "9.99"
};

// One field of the line. member returns the address of the matching member inside whichever
// Settings it is given, so one table serves every Settings object.
struct SettingField {
    QString name;
    Format format;
    std::function<void*(Settings&)> member;
    // It is 0-based and is set only for the GPorCisEt fields; GPorCisEtB has 2, so a read 7 is
    // stored as 3.
    int routeIndex = 0; // the colour whose default replaces a route number above 4
    Check check = Check::NotSettable;
    int minimum = 0;
    int maximum = 0;
    SettingEffect effect = SettingEffect::None;
    int route = 0; // 1..4 for a setting of a route family

    SettingField& whole(int low, int high, SettingEffect then = SettingEffect::None)
    {
        return edited(Check::WholeNumber, then, low, high);
    }
    SettingField& text(int length, SettingEffect then = SettingEffect::None)
    {
        return edited(Check::Text, then, 0, length);
    }
    // Sets the check, effect and both bounds together, so a later call replaces all four; whole
    // and text pass their bounds through here.
    SettingField& edited(Check how, SettingEffect then = SettingEffect::None, int low = 0, int high = 0)
    {
        check = how;
        effect = then;
        minimum = low;
        maximum = high;
        return *this;
    }
    SettingField& of(int r)
    {
        route = r;
        return *this;
    }
};

// The order of the calls is the order of the fields in the line: entry i is field i + 2, after the
// version. Loops with two calls interleave their names, so the line holds GCasNaPrip1,
// GCasNaPrip1B, GCasNaPrip2 and so on.
std::vector<SettingField> makeFields()
{
    std::vector<SettingField> f;
    // The fourth argument fills routeIndex, not route. The returned reference is used only by the
    // chained calls of the same statement, before the next push_back can move the vector.
    auto add = [&](const QString& name, Format format, std::function<void*(Settings&)> member,
                   int route = 0) -> SettingField& {
        f.push_back({name, format, std::move(member), route});
        return f.back();
    };
    using E = SettingEffect;
    using C = Check;
// The stringised name is both the field's name and the member it points at.
#define S(name, format) add(QStringLiteral(#name), Format::format, [](Settings& s) -> void* { return &s.name; })
// Captures by value, so each lambda keeps the loop index it was made with.
#define S_AT(label, format, expr) add(label, Format::format, [=](Settings& s) -> void* { return &s.expr; })
    const char* const colours[] = {"Red", "Green", "Blue", "Yellow"};
    const char* const letters[] = {"R", "G", "B", "Y"};

    S(GCisEt, Integer).whole(1, kRouteCount);
    S(GNazev, Text).text(60, E::CopyHeadings);
    S(GNazev1, Text).text(60, E::CopyHeadings);
    S(GNazev2, Text).text(60, E::CopyHeadings);
    S(GNazev3, Text).text(60, E::CopyHeadings);
    S(GPorSt, Int16).whole(0, 99);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GIntSt%1").arg(r + 1), Time, GIntSt[r]).edited(C::Minutes).of(r + 1);
    for (int r = 0; r < kRouteCount; ++r) {
        S_AT(QStringLiteral("GCasNaPrip%1").arg(r + 1), Time, GCasNaPrip[r]).edited(C::Minutes).of(r + 1);
        S_AT(QStringLiteral("GCasNaPrip%1B").arg(r + 1), Time, GCasNaPripB[r]).edited(C::Minutes).of(r + 1);
    }
    S(GDifCas, Integer).whole(-12, 12);
    S(GDekl, Int16).whole(-30, 30, E::CopyHeadings);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GDelkaTr%1").arg(r + 1), Int16, GDelkaTr[r]).whole(0, 32767).of(r + 1);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GCasNavic%1").arg(r + 1), Time, GCasNavic[r]).edited(C::HoursMinutes).of(r + 1);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("Gcb%1").arg(QLatin1String(colours[r])), Flag, Gcb[r]).edited(C::Flag).of(r + 1);
    // The route-crew flag has no route, so flag gets its default route 0.
    add(QStringLiteral("GZmJmDoEx"), Format::Flag, [](Settings& s) -> void* {
        return SettingsLine::flag(s, Stale::RouteCrews);
    }).edited(C::Flag);
    S(GZmPVR, Flag).edited(C::Flag);
    for (int r = 0; r < kRouteCount; ++r)
        add(QStringLiteral("GZmCasy%1").arg(r + 1), Format::Flag,
            [r](Settings& s) -> void* { return SettingsLine::flag(s, Stale::Timetable, r + 1); })
            .edited(C::Flag)
            .of(r + 1);
    for (int r = 0; r < kRouteCount; ++r)
        add(QStringLiteral("GZmTr%1").arg(r + 1), Format::Flag,
            [r](Settings& s) -> void* { return SettingsLine::flag(s, Stale::Course, r + 1); })
            .edited(C::Flag)
            .of(r + 1);
    for (int r = 0; r < kRouteCount; ++r)
        add(QStringLiteral("GZmTrPl%1").arg(r + 1), Format::Flag,
            [r](Settings& s) -> void* { return SettingsLine::flag(s, Stale::CourseMarks, r + 1); })
            .edited(C::Flag)
            .of(r + 1);
    for (int r = 0; r < kRouteCount; ++r)
        add(QStringLiteral("GZmVitr%1").arg(r + 1), Format::Flag,
            [r](Settings& s) -> void* { return SettingsLine::flag(s, Stale::Wind, r + 1); })
            .edited(C::Flag)
            .of(r + 1);
    for (int r = 0; r < kRouteCount; ++r)
        add(QStringLiteral("GZmCisUsMi%1").arg(r + 1), Format::Flag,
            [r](Settings& s) -> void* { return SettingsLine::flag(s, Stale::Evaluation, r + 1); })
            .edited(C::Flag)
            .of(r + 1);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GJmenoLet%1").arg(r + 1), Text, GJmenoLet[r]).text(20).of(r + 1);
    S(GPocetPosDoDr, Int16).whole(2, 3);
    S(GUkaz_2_Cat, Flag).edited(C::Flag);
    // The penalty boxes of the constants windows.
    S(GTolTOPlus, Integer).whole(0, 1000);
    S(GTolTOPlusB, Integer).whole(0, 1000);
    S(GTolTOMinus, Integer).whole(0, 1000);
    S(GTolTOMinusB, Integer).whole(0, 1000);
    S(GTrbMaxTO, Integer).whole(0, 1000);
    S(GTrbMaxTOB, Integer).whole(0, 1000);
    S(GTrbSecTO, Integer).whole(0, 1000);
    S(GTrbSecTOB, Integer).whole(0, 1000);
    S(GCasTolNaCP, Integer).whole(0, 100);
    S(GCasTolNaCPB, Integer).whole(0, 100);
    S(GTrbSec, Integer).whole(0, 100);
    S(GTrbSecB, Integer).whole(0, 100);
    S(GTrbOutCP_Mer, Integer).whole(0, 1000);
    S(GTrbOutCP_MerB, Integer).whole(0, 100);
    S(GTrbMaxCP, Integer).whole(0, 1000);
    S(GTrbMaxCPB, Integer).whole(0, 1000);
    S(GTrbOutCP_Nemer, Integer).whole(0, 1000);
    S(GTrbOutCP_NemerB, Integer).whole(0, 1000);
    S(GTrbVyskaMin, Integer).whole(0, 1000);
    S(GTrbVyskaMinZaLet, Integer).whole(0, 9999);
    S(GTrbVyskaMax, Integer).whole(0, 1000);
    S(GTrbVyskaMaxZaLet, Integer).whole(0, 9999);
    S(GTrbKrouzeni, Integer).whole(0, 1000);
    S(GTrbKrouzeniB, Integer).whole(0, 1000);
    S(GTrbKrouzeniZaLet, Integer).whole(0, 9999);
    S(GTrbKrouzeniZaLetB, Integer).whole(0, 9999);
    S(GTrbLate, Integer).whole(0, 1000);
    // The masked boxes: the course file for the evaluator takes them in fixed columns.
    S(GSirBrTO, Text).edited(C::ThreeDigits, E::RedrawCourseKml);
    S(GSirBrLet, DecimalText).edited(C::TwoDecimals, E::RedrawCourseKml);
    S(GSirLinSP, DecimalText).edited(C::TwoDecimals, E::RedrawCourseKml);
    S(GSirLinTP, DecimalText).edited(C::TwoDecimals);
    S(GPolomerTP, DecimalText).edited(C::TwoDecimals);
    S(GCasPoCP, Text).edited(C::ThreeDigits);
    S(GOut1, Integer).whole(0, 1000);
    S(GOut1B, Integer).whole(0, 1000);
    S(GPWR, Integer).whole(0, 1000);
    S(GPWRB, Integer).whole(0, 1000);
    S(GNo_TaG, Integer).whole(0, 1000);
    S(GNo_TaGB, Integer).whole(0, 1000);
    S(GAfter_TaG, Integer).whole(0, 1000);
    S(GAfter_TaGB, Integer).whole(0, 1000);
    S(GNo_LND, Integer).whole(0, 1000);
    S(GNo_LNDB, Integer).whole(0, 1000);
    S(GAbn, Integer).whole(0, 1000);
    S(GAbnB, Integer).whole(0, 1000);
    S(GMax_Lnd, Integer).whole(0, 1000);
    S(GMax_LndB, Integer).whole(0, 1000);
    S(GDirector, Text).text(40, E::CopyHeadings);
    S(GJudge, Text).text(40, E::CopyHeadings);
    S(GJury, Text).text(20, E::CopyHeadings);
    for (int r = 0; r < kRouteCount; ++r) {
        // A new time after FP goes to the crews at once.
        S_AT(QStringLiteral("GCasDoLND%1").arg(r + 1), Time, GCasDoLND[r])
            .edited(C::Minutes, E::PropagateWind)
            .of(r + 1);
        S_AT(QStringLiteral("GCasDoLND%1B").arg(r + 1), Time, GCasDoLNDB[r]).edited(C::Time).of(r + 1);
    }
    S(GKmlCasy, Flag).edited(C::Flag);
    // Read as any integer but always written as 0; with no check it cannot be set from a user's
    // value.
    S(GKmz, WrittenAsZero);
    // Names GAreaA to GAreaH, one per element of GArea.
    for (int a = 0; a < 8; ++a)
        S_AT(QStringLiteral("GArea") + QChar(u'A' + a), Integer, GArea[a]).whole(0, 1000);
    S(GAreaX, Integer).whole(0, 1000);
    S(GAreaY, Integer).whole(0, 1000);
    // r goes in as routeIndex, so store replaces a read number above 4 with r + 1.
    for (int r = 0; r < kRouteCount; ++r)
        add(
            QStringLiteral("GPorCisEt%1").arg(QLatin1String(letters[r])), Format::RouteNumber,
            [r](Settings& s) -> void* { return &s.GPorCisEt[r]; }, r)
            .whole(1, 4)
            .of(r + 1);
    S(GDvePrist, Flag).edited(C::Flag);
    S(GShowPrnDialog, Flag).edited(C::Flag);
    S(GLinieInbTrack, Flag).edited(C::Flag);
#undef S
#undef S_AT
    return f;
}

// Fields 2..138 of the line.
const std::vector<SettingField>& fields()
{
    static const std::vector<SettingField> all = makeFields();
    // Q_ASSERT checks the count only in debug builds; the reader relies on it to map line parts to
    // fields.
    Q_ASSERT(all.size() == kSettingsFieldCount - 1);
    return all;
}

const SettingField* fieldNamed(const QString& name)
{
    // Linear search by exact name, returning the first match. A nullptr result becomes a refusal,
    // an exception or SettingEffect::None, depending on the caller.
    for (const SettingField& f : fields())
        if (f.name == name)
            return &f;
    return nullptr;
}

std::optional<qint64> parseInteger(const QString& text)
{
    // The pattern takes an optional minus and digits only, so "+5", " 5" and "" fail; toLongLong
    // then fails on values beyond 64 bits.
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// The texts of the line may hold neither the separator nor a line break.
QString sanitizedText(const QString& text)
{
    // Cuts the text to 255 characters, turns the separator '_' into '-' and line breaks into
    // spaces, so "A_B\nC" becomes "A-B C".
    QString result = text.left(255);
    result.replace(QLatin1Char('_'), QLatin1Char('-'));
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

// Empty on success, else why the text does not convert.
QString store(const SettingField& field, Settings& settings, const QString& text)
{
    // The member is written only after the text has converted, so on a refusal the Settings object
    // stays as it was.
    void* p = field.member(settings);
    switch (field.format) {
    case Format::Integer:
    case Format::Int16:
    case Format::Flag:
    case Format::WrittenAsZero:
    case Format::RouteNumber: {
        const auto value = parseInteger(text);
        // Integer takes the 32-bit range and the other integer formats the 16-bit range. Flags
        // skip the range test and store true only for exactly 1, so "2" reads as false.
        const qint64 low = field.format == Format::Integer ? std::numeric_limits<qint32>::min() : -32768;
        const qint64 high = field.format == Format::Integer ? std::numeric_limits<qint32>::max() : 32767;
        const bool isFlag = field.format == Format::Flag || field.format == Format::WrittenAsZero;
        if (!value || (!isFlag && (*value < low || *value > high)))
            return QStringLiteral("'%1' is not an integer").arg(text);
        if (isFlag)
            *static_cast<bool*>(p) = *value == 1;
        else if (field.format == Format::Integer)
            *static_cast<qint32*>(p) = qint32(*value);
        else if (field.format == Format::RouteNumber)
            *static_cast<qint16*>(p) = *value > 4 ? qint16(field.routeIndex + 1) : qint16(*value);
        else
            *static_cast<qint16*>(p) = qint16(*value);
        return {};
    }
    case Format::Time: {
        const auto value = parseHms(text);
        if (!value)
            return QStringLiteral("'%1' is not a time h:mm:ss").arg(text);
        *static_cast<double*>(p) = *value;
        return {};
    }
    // Text is only cut to 255 characters; any other content is accepted when reading.
    case Format::Text: *static_cast<QString*>(p) = text.left(255); return {};
    case Format::DecimalText: {
        bool ok = false;
        text.toDouble(&ok);
        if (!ok)
            return QStringLiteral("'%1' is not a decimal number").arg(text);
        *static_cast<QString*>(p) = text;
        return {};
    }
    }
    return {};
}

QString textOf(const SettingField& field, const Settings& settings)
{
    // The const_cast only lets the shared member accessor run; textOf reads the member and never
    // writes it.
    const void* p = field.member(const_cast<Settings&>(settings));
    switch (field.format) {
    case Format::Integer: return QString::number(*static_cast<const qint32*>(p));
    case Format::Int16:
    case Format::RouteNumber: return QString::number(*static_cast<const qint16*>(p));
    case Format::Flag: return *static_cast<const bool*>(p) ? QStringLiteral("1") : QStringLiteral("0");
    // The value read is ignored: this field is always written as 0.
    case Format::WrittenAsZero: return QStringLiteral("0");
    case Format::Time: return formatHms(*static_cast<const double*>(p));
    case Format::Text:
    // Texts are sanitised on the way out, so a stored '_' cannot add a field to the line.
    case Format::DecimalText: return sanitizedText(*static_cast<const QString*>(p));
    }
    return {};
}

qint32 versionNumber(const QString& version)
{
    // Takes characters 0-1, 3-4 and 6-7, skipping the dots: "07.00.01" gives "070001" and so
    // 70001; a text that does not convert gives 0.
    return (version.mid(0, 2) + version.mid(3, 2) + version.mid(6, 2)).toInt();
}

QString settingsPath(const QString& dir)
{
    return QDir(dir).filePath(kSettingsFileName);
}

} // namespace

QString olderVersionWarning()
{
    return QStringLiteral("This competition was calculated with previous versions of program!\n\n")
           + QString(29, QLatin1Char(' ')) + QStringLiteral("Program will quit.");
}

SettingsReadResult parseSettingsLine(const QString& line, Settings& settings)
{
    const QString layout = QString::fromLatin1(Settings::kLayoutVersion);
    // Only the first two characters of the version decide; a field that is
    // no version at all marks a damaged file, not an older one.
    const QString version = line.section(QLatin1Char('_'), 0, 0);
    if (version.isEmpty() || !version.at(0).isDigit())
        return {SettingsReadStatus::Malformed,
                QStringLiteral("The file %1 is damaged: field 1 (layout version) is not a version number.")
                    .arg(kSettingsFileName)};
    // Any line whose first two characters differ from the layout's, for example "06.05.00_...", is
    // reported as older and parsed no further.
    if (line.left(2) != layout.left(2))
        return {SettingsReadStatus::OlderVersion, olderVersionWarning()};

    const QStringList parts = line.split(QLatin1Char('_'));
    // Each field is followed by "_", so a complete line splits into 139 parts.
    if (parts.size() < kSettingsFieldCount + 1)
        return {SettingsReadStatus::Malformed, QStringLiteral("The file %1 is damaged: it holds %2 of %3 fields.")
                                                   .arg(kSettingsFileName)
                                                   .arg(parts.size() - 1)
                                                   .arg(kSettingsFieldCount)};

    // Fields are stored into a copy, and settings is assigned only after all 137 have converted,
    // so a damaged line changes nothing.
    Settings read = settings;
    read.versionRead = parts.at(0).left(8);
    read.versionNumberRead = versionNumber(read.versionRead);
    // Table entry i sits in part i + 1 and is reported as field i + 2, counting the version as
    // field 1.
    for (std::size_t i = 0; i < fields().size(); ++i) {
        const SettingField& field = fields()[i];
        const QString reason = store(field, read, parts.at(qsizetype(i) + 1));
        if (!reason.isEmpty())
            return {SettingsReadStatus::Malformed, QStringLiteral("The file %1 is damaged: field %2 (%3) %4.")
                                                       .arg(kSettingsFileName)
                                                       .arg(i + 2)
                                                       .arg(field.name, reason)};
    }
    // A line with only the fixed fields splits into 139 parts, the last one empty. The web text
    // sits in part 138 only when at least one more part follows, and it is cut to 60 characters.
    read.GWww = parts.size() > kSettingsFieldCount + 1 ? parts.at(kSettingsFieldCount).left(kWebTextLength) : QString();
    // The map flag is on only when part 139 exists and is exactly "1".
    read.GMapaBL = parts.size() > kSettingsFieldCount + 2 && parts.at(kSettingsFieldCount + 1) == QLatin1String("1");
    settings = read;
    return {SettingsReadStatus::Read, {}};
}

QString formatSettingsLine(const Settings& settings)
{
    QString line = QString::fromLatin1(Settings::kLayoutVersion) + QLatin1Char('_');
    for (const SettingField& field : fields())
        line += textOf(field, settings) + QLatin1Char('_');
    // The web text is written, even when empty, whenever the map flag is on, so the flag always
    // lands in the same part: an empty text with the map on ends the line with "__1_".
    if (!settings.GWww.isEmpty() || settings.GMapaBL)
        line += sanitizedText(settings.GWww) + QLatin1Char('_');
    if (settings.GMapaBL)
        line += QStringLiteral("1_");
    return line;
}

SettingsReadResult readSettingsFile(const QString& competitionDir, Settings& settings)
{
    const QString path = settingsPath(competitionDir);
    // A symlink whose target is missing still counts as present, so it goes on to readRegularFile
    // instead of being taken for a new competition with defaults.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        settings = Settings{};
        return {SettingsReadStatus::Missing, {}};
    }
    QByteArray bytes;
    QString error;
    if (!readRegularFile(path, &bytes, &error, 1024 * 1024))
        return {SettingsReadStatus::Unreadable, error};
    // Only the first line counts; trailing carriage returns are removed before the line is decoded
    // from Windows-1250.
    const qsizetype end = bytes.indexOf('\n');
    QByteArray firstLine = end < 0 ? bytes : bytes.left(end);
    while (firstLine.endsWith('\r'))
        firstLine.chop(1);
    return parseSettingsLine(fromWindows1250(firstLine), settings);
}

QByteArray settingsFileBytes(const Settings& settings)
{
    // Encoded as Windows-1250 and ended by CR LF, the form readSettingsFile strips again.
    return toWindows1250(formatSettingsLine(settings)) + "\r\n";
}

// One name=value line per setting, the version first and GWww and GMapaBL last; setSettingFromText
// accepts every one of these names except version.
QStringList settingsAsText(const Settings& settings)
{
    QStringList lines;
    lines << QStringLiteral("version=%1").arg(settings.versionRead);
    for (const SettingField& field : fields())
        lines << field.name + QLatin1Char('=') + textOf(field, settings);
    lines << QStringLiteral("GWww=") + settings.GWww;
    lines << QStringLiteral("GMapaBL=") + (settings.GMapaBL ? QLatin1Char('1') : QLatin1Char('0'));
    return lines;
}

// Applies only the type checks of the file reader, not the user limits. Text values are sanitised
// first; GWww is sanitised, trimmed and cut to 60 characters.
QString setSettingFromText(Settings& settings, const QString& name, const QString& value)
{
    if (name == QLatin1String("GWww")) {
        settings.GWww = sanitizedText(value).trimmed().left(kWebTextLength);
        return {};
    }
    if (name == QLatin1String("GMapaBL")) {
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            return QStringLiteral("GMapaBL takes 0 or 1; '%1' was not stored.").arg(value);
        settings.GMapaBL = value == QLatin1String("1");
        return {};
    }
    const SettingField* field = fieldNamed(name);
    if (!field)
        return QStringLiteral("There is no setting named %1.").arg(name);
    // Stored into a copy, so a refused value leaves settings unchanged.
    Settings changed = settings;
    const QString reason = store(*field, changed, field->format == Format::Text ? sanitizedText(value) : value);
    if (!reason.isEmpty())
        return QStringLiteral("%1: %2.").arg(name, reason);
    settings = changed;
    return {};
}

namespace {

bool matches(const QString& pattern, const QString& value)
{
    // Anchors the pattern, so it must match all of value; the expression is compiled on each call.
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(pattern)).match(value).hasMatch();
}

// The text to store for a user's value, or the reason it is refused.
QString checkedValue(const SettingField& field, const QString& value, QString* refusal)
{
    // The returned text counts only when *refusal stayed empty, because several cases return a
    // text even after writing a refusal.
    const QString& name = field.name;
    switch (field.check) {
    case Check::NotSettable: break;
    case Check::WholeNumber: {
        // toInt gives 0 for a non-number, but the pattern refuses such text, and its limit of nine
        // digits keeps the value within int. The text returned is the plain number, so "007"
        // becomes "7".
        const int number = value.toInt();
        if (!matches(QStringLiteral("-?[0-9]{1,9}"), value) || number < field.minimum || number > field.maximum)
            *refusal = QStringLiteral("%1 takes a whole number from %2 to %3; '%4' was not stored.")
                           .arg(name)
                           .arg(field.minimum)
                           .arg(field.maximum)
                           .arg(value);
        return QString::number(number);
    }
    case Check::Flag:
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            *refusal = QStringLiteral("%1 takes 0 or 1; '%2' was not stored.").arg(name, value);
        return value;
    case Check::Time: {
        const auto parsed = parseHms(value);
        // A time passes only as one or two hour digits, then mm and ss, and only when it parses
        // below 1.0, a whole day.
        if (!matches(QStringLiteral("[0-9]{1,2}:[0-9]{2}:[0-9]{2}"), value) || !parsed || *parsed >= 1.0)
            *refusal = QStringLiteral("%1 takes a time h:mm:ss below 24 hours; '%2' was not stored.").arg(name, value);
        return value;
    }
    case Check::Minutes:
    case Check::HoursMinutes: {
        // The time pickers of the starting-list windows.
        const bool hours = field.check == Check::HoursMinutes;
        const auto parsed = parseHms(value);
        // Seconds may only be ":00". Minutes also needs less than 1/24 of a day, so "0:45" fits
        // and "1:00" does not. HoursMinutes only needs to stay below a whole day. The accepted
        // time is returned through formatHms.
        const bool fits = matches(QStringLiteral("[0-9]{1,2}:[0-9]{2}(:00)?"), value) && parsed && *parsed < 1.0
                          && (hours || *parsed < 1.0 / 24);
        if (!fits) {
            *refusal = QStringLiteral("%1 takes %2 (h:mm); '%3' was not stored.")
                           .arg(name,
                                hours ? QStringLiteral("hours and whole minutes")
                                      : QStringLiteral("whole minutes below an hour"),
                                value);
            return {};
        }
        return formatHms(*parsed);
    }
    case Check::Text:
        // The length counts UTF-16 units against maximum. Control characters such as line breaks
        // or tab are refused, while '_' passes here and becomes '-' when stored.
        if (value.size() > field.maximum) {
            *refusal =
                QStringLiteral("%1 takes at most %2 characters; it was not stored.").arg(name).arg(field.maximum);
            return {};
        }
        for (QChar c : value)
            if (c.category() == QChar::Other_Control) {
                *refusal = QStringLiteral("%1 must not hold control characters; it was not stored.").arg(name);
                return {};
            }
        return value;
    case Check::ThreeDigits:
    case Check::TwoDecimals: {
        const bool threeDigits = field.check == Check::ThreeDigits;
        // The box masks demand the exact form: "045" and "1.00" pass, while "45" and "1.5" do not.
        if (!matches(threeDigits ? QStringLiteral("[0-9]{3}") : QStringLiteral("[0-9]\\.[0-9]{2}"), value))
            *refusal =
                QStringLiteral("%1 takes %2 as its box shows them; '%3' was not stored.")
                    .arg(name,
                         threeDigits ? QStringLiteral("three digits") : QStringLiteral("a digit, '.' and two digits"),
                         value);
        return value;
    }
    }
    return value;
}

} // namespace

// Handles a user's value. A GWww longer than 60 characters is refused rather than cut. Fields
// without a check, such as GKmz, are refused. Any other value is checked before setSettingFromText
// stores it, and on success the field's effect and route are returned.
SettingEdit setSetting(Settings& settings, const QString& name, const QString& value)
{
    if (name == QLatin1String("GWww")) {
        if (value.size() > kWebTextLength)
            return {QStringLiteral("GWww takes at most %1 characters; '%2' was not stored.")
                        .arg(kWebTextLength)
                        .arg(value)};
        return {setSettingFromText(settings, name, value)};
    }
    if (name == QLatin1String("GMapaBL"))
        return {setSettingFromText(settings, name, value)};
    const SettingField* field = fieldNamed(name);
    if (!field || field->check == Check::NotSettable)
        return {QStringLiteral("There is no setting named %1 that can be set.").arg(name)};
    QString refusal;
    const QString text = checkedValue(*field, value, &refusal);
    if (!refusal.isEmpty())
        return {refusal};
    const bool masked = field->check == Check::ThreeDigits || field->check == Check::TwoDecimals;
    // For the masked widths, what the box showed is taken from the stored text before that text is
    // replaced.
    const QString shownBefore = masked ? maskedSettingText(*static_cast<const QString*>(field->member(settings)),
                                                           field->check == Check::ThreeDigits)
                                       : QString();
    const QString reason = setSettingFromText(settings, name, text);
    if (!reason.isEmpty())
        return {reason};
    SettingEdit edit{{}, field->effect, field->route};
    // A width tells its effect only when what its box shows changed.
    if (masked && maskedSettingText(text, field->check == Check::ThreeDigits) == shownBefore)
        edit.effect = SettingEffect::None;
    return edit;
}

// For values the program sets itself: a refusal there throws std::logic_error instead of being
// returned.
SettingEffect setSettingComputed(Settings& settings, const QString& name, const QString& value)
{
    const SettingEdit edit = setSetting(settings, name, value);
    if (!edit.refusal.isEmpty())
        throw std::logic_error(("a computed setting was refused: " + edit.refusal).toStdString());
    return edit.effect;
}

// Throws std::logic_error unless name is a whole-number field; GDekl gives -30 to 30.
SettingRange settingRange(const QString& name)
{
    const SettingField* field = fieldNamed(name);
    if (!field || field->check != Check::WholeNumber)
        throw std::logic_error(("no whole-number setting named " + name).toStdString());
    return {field->minimum, field->maximum};
}

// Throws std::logic_error unless name has a text check; GNazev gives 60 and GJury 20.
int settingTextLength(const QString& name)
{
    const SettingField* field = fieldNamed(name);
    if (!field || field->check != Check::Text)
        throw std::logic_error(("no text setting named " + name).toStdString());
    return field->maximum;
}

SettingEffect settingEffect(const QString& name)
{
    // Unknown names, and GWww and GMapaBL, which are not in the field table, give
    // SettingEffect::None.
    const SettingField* field = fieldNamed(name);
    return field ? field->effect : SettingEffect::None;
}

QString maskedSettingText(const QString& stored, bool threeDigits)
{
    // Turns the stored text into what its masked box shows. With threeDigits an integer 0..999 is
    // zero-padded, so "45" becomes "045". Otherwise a number gets two decimals, so "1.5" becomes
    // "1.50". Any other text comes back trimmed.
    const QString text = stored.trimmed();
    bool ok = false;
    if (threeDigits) {
        const int value = text.toInt(&ok);
        return ok && value >= 0 && value <= 999 ? QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')) : text;
    }
    const double value = text.toDouble(&ok);
    return ok ? QString::number(value, 'f', 2) : text;
}

} // namespace rd
