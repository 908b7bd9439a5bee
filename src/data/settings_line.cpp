#include "data/settings_line.h"

#include "common/atomic_file.h"
#include "common/codepage.h"
#include "common/day_time.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <vector>

namespace rd {

namespace {

enum class Format { Integer, Int16, Flag, Time, Text, DecimalText, WrittenAsZero, RouteNumber };

struct SettingField {
    QString name;
    Format format;
    std::function<void*(Settings&)> member;
    int routeIndex = 0; // the colour whose default replaces a route number above 4
};

std::vector<SettingField> makeFields()
{
    std::vector<SettingField> f;
    auto add = [&](const QString& name, Format format, std::function<void*(Settings&)> member, int route = 0) {
        f.push_back({name, format, std::move(member), route});
    };
#define S(name, format) add(QStringLiteral(#name), Format::format, [](Settings& s) -> void* { return &s.name; })
#define S_AT(label, format, expr) add(label, Format::format, [=](Settings& s) -> void* { return &s.expr; })
    const char* const colours[] = {"Red", "Green", "Blue", "Yellow"};
    const char* const letters[] = {"R", "G", "B", "Y"};

    S(GCisEt, Integer);
    S(GNazev, Text);
    S(GNazev1, Text);
    S(GNazev2, Text);
    S(GNazev3, Text);
    S(GPorSt, Int16);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GIntSt%1").arg(r + 1), Time, GIntSt[r]);
    for (int r = 0; r < kRouteCount; ++r) {
        S_AT(QStringLiteral("GCasNaPrip%1").arg(r + 1), Time, GCasNaPrip[r]);
        S_AT(QStringLiteral("GCasNaPrip%1B").arg(r + 1), Time, GCasNaPripB[r]);
    }
    S(GDifCas, Integer);
    S(GDekl, Int16);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GDelkaTr%1").arg(r + 1), Int16, GDelkaTr[r]);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GCasNavic%1").arg(r + 1), Time, GCasNavic[r]);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("Gcb%1").arg(QLatin1String(colours[r])), Flag, Gcb[r]);
    S(GZmJmDoEx, Flag);
    S(GZmPVR, Flag);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GZmCasy%1").arg(r + 1), Flag, GZmCasy[r]);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GZmTr%1").arg(r + 1), Flag, GZmTr[r]);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GZmTrPl%1").arg(r + 1), Flag, GZmTrPl[r]);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GZmVitr%1").arg(r + 1), Flag, GZmVitr[r]);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GZmCisUsMi%1").arg(r + 1), Flag, GZmCisUsMi[r]);
    for (int r = 0; r < kRouteCount; ++r)
        S_AT(QStringLiteral("GJmenoLet%1").arg(r + 1), Text, GJmenoLet[r]);
    S(GPocetPosDoDr, Int16);
    S(GUkaz_2_Cat, Flag);
    S(GTolTOPlus, Integer);
    S(GTolTOPlusB, Integer);
    S(GTolTOMinus, Integer);
    S(GTolTOMinusB, Integer);
    S(GTrbMaxTO, Integer);
    S(GTrbMaxTOB, Integer);
    S(GTrbSecTO, Integer);
    S(GTrbSecTOB, Integer);
    S(GCasTolNaCP, Integer);
    S(GCasTolNaCPB, Integer);
    S(GTrbSec, Integer);
    S(GTrbSecB, Integer);
    S(GTrbOutCP_Mer, Integer);
    S(GTrbOutCP_MerB, Integer);
    S(GTrbMaxCP, Integer);
    S(GTrbMaxCPB, Integer);
    S(GTrbOutCP_Nemer, Integer);
    S(GTrbOutCP_NemerB, Integer);
    S(GTrbVyskaMin, Integer);
    S(GTrbVyskaMinZaLet, Integer);
    S(GTrbVyskaMax, Integer);
    S(GTrbVyskaMaxZaLet, Integer);
    S(GTrbKrouzeni, Integer);
    S(GTrbKrouzeniB, Integer);
    S(GTrbKrouzeniZaLet, Integer);
    S(GTrbKrouzeniZaLetB, Integer);
    S(GTrbLate, Integer);
    S(GSirBrTO, Text);
    S(GSirBrLet, DecimalText);
    S(GSirLinSP, DecimalText);
    S(GSirLinTP, DecimalText);
    S(GPolomerTP, DecimalText);
    S(GCasPoCP, Text);
    S(GOut1, Integer);
    S(GOut1B, Integer);
    S(GPWR, Integer);
    S(GPWRB, Integer);
    S(GNo_TaG, Integer);
    S(GNo_TaGB, Integer);
    S(GAfter_TaG, Integer);
    S(GAfter_TaGB, Integer);
    S(GNo_LND, Integer);
    S(GNo_LNDB, Integer);
    S(GAbn, Integer);
    S(GAbnB, Integer);
    S(GMax_Lnd, Integer);
    S(GMax_LndB, Integer);
    S(GDirector, Text);
    S(GJudge, Text);
    S(GJury, Text);
    for (int r = 0; r < kRouteCount; ++r) {
        S_AT(QStringLiteral("GCasDoLND%1").arg(r + 1), Time, GCasDoLND[r]);
        S_AT(QStringLiteral("GCasDoLND%1B").arg(r + 1), Time, GCasDoLNDB[r]);
    }
    S(GKmlCasy, Flag);
    S(GKmz, WrittenAsZero);
    for (int a = 0; a < 8; ++a)
        S_AT(QStringLiteral("GArea") + QChar(u'A' + a), Integer, GArea[a]);
    S(GAreaX, Integer);
    S(GAreaY, Integer);
    for (int r = 0; r < kRouteCount; ++r)
        add(
            QStringLiteral("GPorCisEt%1").arg(QLatin1String(letters[r])), Format::RouteNumber,
            [r](Settings& s) -> void* { return &s.GPorCisEt[r]; }, r);
    S(GDvePrist, Flag);
    S(GShowPrnDialog, Flag);
    S(GLinieInbTrack, Flag);
#undef S
#undef S_AT
    return f;
}

// Fields 2..138 of the line.
const std::vector<SettingField>& fields()
{
    static const std::vector<SettingField> all = makeFields();
    Q_ASSERT(all.size() == kSettingsFieldCount - 1);
    return all;
}

const SettingField* fieldNamed(const QString& name)
{
    for (const SettingField& f : fields())
        if (f.name == name)
            return &f;
    return nullptr;
}

std::optional<qint64> parseInteger(const QString& text)
{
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
    QString result = text.left(255);
    result.replace(QLatin1Char('_'), QLatin1Char('-'));
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

// Empty on success, else why the text does not convert.
QString store(const SettingField& field, Settings& settings, const QString& text)
{
    void* p = field.member(settings);
    switch (field.format) {
    case Format::Integer:
    case Format::Int16:
    case Format::Flag:
    case Format::WrittenAsZero:
    case Format::RouteNumber: {
        const auto value = parseInteger(text);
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
    const void* p = field.member(const_cast<Settings&>(settings));
    switch (field.format) {
    case Format::Integer: return QString::number(*static_cast<const qint32*>(p));
    case Format::Int16:
    case Format::RouteNumber: return QString::number(*static_cast<const qint16*>(p));
    case Format::Flag: return *static_cast<const bool*>(p) ? QStringLiteral("1") : QStringLiteral("0");
    case Format::WrittenAsZero: return QStringLiteral("0");
    case Format::Time: return formatHms(*static_cast<const double*>(p));
    case Format::Text:
    case Format::DecimalText: return sanitizedText(*static_cast<const QString*>(p));
    }
    return {};
}

qint32 versionNumber(const QString& version)
{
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
    if (line.left(2) != layout.left(2))
        return {SettingsReadStatus::OlderVersion, olderVersionWarning()};

    const QStringList parts = line.split(QLatin1Char('_'));
    // Each field is followed by "_", so a complete line splits into 139 parts.
    if (parts.size() < kSettingsFieldCount + 1)
        return {SettingsReadStatus::Malformed, QStringLiteral("The file %1 is damaged: it holds %2 of %3 fields.")
                                                   .arg(kSettingsFileName)
                                                   .arg(parts.size() - 1)
                                                   .arg(kSettingsFieldCount)};

    Settings read = settings;
    read.versionRead = parts.at(0).left(8);
    read.versionNumberRead = versionNumber(read.versionRead);
    for (std::size_t i = 0; i < fields().size(); ++i) {
        const SettingField& field = fields()[i];
        const QString reason = store(field, read, parts.at(qsizetype(i) + 1));
        if (!reason.isEmpty())
            return {SettingsReadStatus::Malformed, QStringLiteral("The file %1 is damaged: field %2 (%3) %4.")
                                                       .arg(kSettingsFileName)
                                                       .arg(i + 2)
                                                       .arg(field.name, reason)};
    }
    settings = read;
    return {SettingsReadStatus::Read, {}};
}

QString formatSettingsLine(const Settings& settings)
{
    QString line = QString::fromLatin1(Settings::kLayoutVersion) + QLatin1Char('_');
    for (const SettingField& field : fields())
        line += textOf(field, settings) + QLatin1Char('_');
    return line;
}

SettingsReadResult readSettingsFile(const QString& competitionDir, Settings& settings)
{
    const QString path = settingsPath(competitionDir);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        settings = Settings{};
        return {SettingsReadStatus::Missing, {}};
    }
    QByteArray bytes;
    QString error;
    if (!readRegularFile(path, &bytes, &error, 1024 * 1024))
        return {SettingsReadStatus::Unreadable, error};
    const qsizetype end = bytes.indexOf('\n');
    QByteArray firstLine = end < 0 ? bytes : bytes.left(end);
    while (firstLine.endsWith('\r'))
        firstLine.chop(1);
    return parseSettingsLine(fromWindows1250(firstLine), settings);
}

QByteArray settingsFileBytes(const Settings& settings)
{
    return toWindows1250(formatSettingsLine(settings)) + "\r\n";
}

QStringList settingsAsText(const Settings& settings)
{
    QStringList lines;
    lines << QStringLiteral("version=%1").arg(settings.versionRead);
    for (const SettingField& field : fields())
        lines << field.name + QLatin1Char('=') + textOf(field, settings);
    return lines;
}

QString setSettingFromText(Settings& settings, const QString& name, const QString& value)
{
    const SettingField* field = fieldNamed(name);
    if (!field)
        return QStringLiteral("There is no setting named %1.").arg(name);
    Settings changed = settings;
    const QString reason = store(*field, changed, field->format == Format::Text ? sanitizedText(value) : value);
    if (!reason.isEmpty())
        return QStringLiteral("%1: %2.").arg(name, reason);
    settings = changed;
    return {};
}

} // namespace rd
