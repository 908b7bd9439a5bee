/*
 * Tests the one-line settings format. formatSettingsLine writes a version and then fixed fields
 * separated by '_', with optional trailing fields. parseSettingsLine reads a line back into
 * Settings and returns a status and a message. setSetting and setSettingFromText change one field
 * by its name within that field's limits. settingsAsText dumps every field as name=value, which
 * the tests use to compare whole Settings objects. Other tests cover the settings file on disk,
 * its defaults and damaged lines. None of these tests edits or reads a shared Settings object.
 */
#include "data/competition_store.h"
#include "data/settings_line.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Gives many fields a value other than the default, so a round trip that loses any of them shows
// in the text comparison. Times are fractions of a day, so 7 / 1440.0 is seven minutes. Two fields
// are reached only by name through setSettingFromText.
Settings everythingChanged()
{
    Settings s;
    s.GCisEt = 3;
    s.GNazev = QStringLiteral("Mistrovství ČR");
    s.GNazev3 = QStringLiteral("LTC");
    s.GPorSt = 17;
    s.GIntSt[2] = 7 / 1440.0;
    s.GCasNaPripB[3] = 45 / 1440.0;
    s.GDifCas = -2;
    s.GDekl = -4;
    s.GDelkaTr[1] = 63;
    s.Gcb[0] = s.Gcb[3] = true;
    EXPECT_TRUE(setSettingFromText(s, QStringLiteral("GZmTr3"), QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(setSettingFromText(s, QStringLiteral("GZmCisUsMi4"), QStringLiteral("1")).isEmpty());
    s.GJmenoLet[1] = QStringLiteral("Hořice");
    s.GUkaz_2_Cat = true;
    s.GTrbLate = 301;
    s.GSirBrLet = QStringLiteral("1.25");
    s.GPolomerTP = QStringLiteral("0.02");
    s.GCasPoCP = QStringLiteral("030");
    s.GMax_LndB = 250;
    s.GJury = QStringLiteral("Jan Novák");
    s.GCasDoLNDB[0] = 25 / 1440.0;
    s.GKmlCasy = false;
    s.GArea[7] = 130;
    s.GAreaY = 121;
    s.GPorCisEt[0] = 4;
    s.GPorCisEt[3] = 1;
    s.GLinieInbTrack = true;
    return s;
}

} // namespace

TEST(SettingsLine, WrittenLineReadsBackEveryField)
{
    Settings written = everythingChanged();
    written.GKmz = true;
    const QString line = formatSettingsLine(written);
    // 138 separators for the fixed fields. The line opens with the version, then GCisEt, then
    // GNazev.
    EXPECT_EQ(line.count(QLatin1Char('_')), 138);
    EXPECT_TRUE(line.startsWith(QStringLiteral("07.00.01_3_Mistrovství ČR_")));

    Settings read;
    ASSERT_EQ(parseSettingsLine(line, read).status, SettingsReadStatus::Read);
    // GKmz is always written as 0, so the expected copy is set back to false before comparing.
    written.GKmz = false; // always stored as 0
    EXPECT_EQ(settingsAsText(read), settingsAsText(written));
}

TEST(SettingsLine, WebTextFollowsTheFixedFieldsOnlyWhenSet)
{
    Settings s;
    EXPECT_TRUE(s.GWww.isEmpty());
    const QString plain = formatSettingsLine(s);
    EXPECT_EQ(plain.count(QLatin1Char('_')), 138);

    // The underscore in the web text is stored as '-', so it cannot add a field. The text follows
    // the fixed fields with its own separator.
    EXPECT_TRUE(setSetting(s, QStringLiteral("GWww"), QStringLiteral("www.rally_cz.org")).refusal.isEmpty());
    const QString withWeb = formatSettingsLine(s);
    EXPECT_EQ(withWeb, plain + QStringLiteral("www.rally-cz.org_"));
    Settings read;
    ASSERT_EQ(parseSettingsLine(withWeb, read).status, SettingsReadStatus::Read);
    EXPECT_EQ(read.GWww, QStringLiteral("www.rally-cz.org"));
    // A line without it (an older file) has no web text.
    ASSERT_EQ(parseSettingsLine(plain, read).status, SettingsReadStatus::Read);
    EXPECT_TRUE(read.GWww.isEmpty());

    const QString tooLong(kWebTextLength + 1, QLatin1Char('w'));
    // A text of kWebTextLength + 1 is refused and the earlier value stays.
    EXPECT_FALSE(setSetting(s, QStringLiteral("GWww"), tooLong).refusal.isEmpty());
    EXPECT_EQ(s.GWww, QStringLiteral("www.rally-cz.org"));
}

TEST(SettingsLine, FlightMapOnFormsFollowsTheWebTextOnlyWhenOn)
{
    Settings s;
    const QString plain = formatSettingsLine(s);
    struct Case {
        const char* web;
        const char* tail; // after the fixed fields
    };
    // With the map option on, "1_" follows the web text. When the web text is empty its field is
    // still written, as a bare "_", so the option keeps its position.
    for (const Case c : {Case{"", "_1_"}, Case{"www.rally.cz", "www.rally.cz_1_"}}) {
        SCOPED_TRACE(c.web);
        Settings on;
        ASSERT_TRUE(setSetting(on, QStringLiteral("GWww"), QString::fromLatin1(c.web)).refusal.isEmpty());
        ASSERT_TRUE(setSetting(on, QStringLiteral("GMapaBL"), QStringLiteral("1")).refusal.isEmpty());
        const QString line = formatSettingsLine(on);
        EXPECT_EQ(line, plain + QString::fromLatin1(c.tail));
        Settings read;
        ASSERT_EQ(parseSettingsLine(line, read).status, SettingsReadStatus::Read);
        EXPECT_TRUE(read.GMapaBL);
        EXPECT_EQ(read.GWww, QString::fromLatin1(c.web));
        EXPECT_TRUE(settingsAsText(read).contains(QStringLiteral("GMapaBL=1")));

        // Off again: the line is the one other readers know.
        ASSERT_TRUE(setSetting(read, QStringLiteral("GMapaBL"), QStringLiteral("0")).refusal.isEmpty());
        // Once the option is off, it leaves no trace, and only a non-empty web text remains after
        // the fixed fields.
        EXPECT_EQ(formatSettingsLine(read), plain + (c.web[0] ? QString::fromLatin1(c.web) + "_" : QString()));
    }
    // An older line has it off; a value other than 0 or 1 is refused and changes nothing.
    Settings read;
    // The flag is set beforehand so the parse of an older line shows that it clears the flag.
    read.GMapaBL = true;
    ASSERT_EQ(parseSettingsLine(plain, read).status, SettingsReadStatus::Read);
    EXPECT_FALSE(read.GMapaBL);
    for (const char* bad : {"2", "yes", ""})
        EXPECT_FALSE(setSetting(read, QStringLiteral("GMapaBL"), QString::fromLatin1(bad)).refusal.isEmpty()) << bad;
    EXPECT_FALSE(read.GMapaBL);
}

TEST(SettingsLine, DefaultsOfANewCompetition)
{
    QTemporaryDir dir;
    Settings s = everythingChanged();
    // The directory has no settings file, so the read reports Missing and resets every changed
    // field to the defaults. Version "07.00.01" becomes 70001, two digits per part.
    EXPECT_EQ(readSettingsFile(dir.path(), s).status, SettingsReadStatus::Missing);
    EXPECT_EQ(s.GNazev, QStringLiteral("New Competition - Name"));
    EXPECT_EQ(s.GNazev1, QStringLiteral("New Competition - Place and Date"));
    EXPECT_EQ(s.GCisEt, 1);
    EXPECT_EQ(s.versionNumberRead, 70001);
    const QString line = formatSettingsLine(s);
    EXPECT_TRUE(line.contains(QStringLiteral("_200_1.00_2.00_3.00_0.01_045_"))) << line.toStdString();
    // The line ends with the route order 1 to 4 (GPorCisEt) and three further fields.
    EXPECT_TRUE(line.endsWith(QStringLiteral("_1_2_3_4_0_1_0_")));
}

TEST(SettingsLine, VersionDecidesByItsFirstTwoDigits)
{
    Settings s;
    QString line = formatSettingsLine(everythingChanged());
    // Any version starting with 07 is read and keeps its full text; "07.02.09" becomes 70209, and
    // the short form "07.0.1" is accepted too.
    line.replace(0, 8, QStringLiteral("07.02.09"));
    ASSERT_EQ(parseSettingsLine(line, s).status, SettingsReadStatus::Read);
    EXPECT_EQ(s.versionRead, QStringLiteral("07.02.09"));
    EXPECT_EQ(s.versionNumberRead, 70209);

    QString shortForm = line;
    shortForm.replace(0, 8, QStringLiteral("07.0.1"));
    EXPECT_EQ(parseSettingsLine(shortForm, s).status, SettingsReadStatus::Read);

    // A version starting with 06 or 6 reads as older, with a fixed message that is padded with 29
    // blanks.
    for (const char* version : {"06.00.01", "6.0.1"}) {
        QString older = line;
        older.replace(0, 8, QString::fromLatin1(version));
        const SettingsReadResult result = parseSettingsLine(older, s);
        EXPECT_EQ(result.status, SettingsReadStatus::OlderVersion) << version;
        EXPECT_EQ(result.message,
                  QStringLiteral("This competition was calculated with previous versions of program!\n\n")
                      + QString(29, QLatin1Char(' ')) + QStringLiteral("Program will quit."));
    }
}

TEST(SettingsLine, RouteNumberAboveFourFallsBackToTheColour)
{
    Settings s;
    QString line = formatSettingsLine(Settings{});
    // The fourth route's order number is changed from 4 to 9; out of range, it falls back to 4,
    // the route's own place.
    line.replace(QStringLiteral("_1_2_3_4_0_1_0_"), QStringLiteral("_1_2_3_9_0_1_0_"));
    ASSERT_EQ(parseSettingsLine(line, s).status, SettingsReadStatus::Read);
    EXPECT_EQ(s.GPorCisEt[3], 4);
}

TEST(SettingsLine, DamagedLineChangesNothingAndNamesTheField)
{
    const Settings before = everythingChanged();
    // Each damaged line must name what failed: a half line the field count, a non-number the field
    // GSirBrLet, a bad time GIntSt1, and garbage or an empty line the version. Each case starts
    // from before and must leave it unchanged.
    const QString good = formatSettingsLine(Settings{});
    QString nonNumber = good;
    nonNumber.replace(QStringLiteral("_200_1.00_"), QStringLiteral("_200_x.00_"));
    QString badTime = good;
    badTime.replace(0, 11, QStringLiteral("07.00.01_1_"));
    badTime.replace(QStringLiteral("0:05:00"), QStringLiteral("five"));

    struct Case {
        QString line;
        const char* mention;
    } cases[] = {
        {good.left(good.size() / 2), "fields"}, {nonNumber, "GSirBrLet"}, {badTime, "GIntSt1"},
        {QStringLiteral("garbage"), "version"}, {QString(), "version"},
    };
    for (const Case& c : cases) {
        Settings s = before;
        const SettingsReadResult result = parseSettingsLine(c.line, s);
        EXPECT_EQ(result.status, SettingsReadStatus::Malformed) << c.mention;
        EXPECT_TRUE(result.message.contains(QString::fromLatin1(c.mention))) << result.message.toStdString();
        EXPECT_EQ(settingsAsText(s), settingsAsText(before)) << c.mention;
    }
}

TEST(SettingsLine, SeparatorInATextCannotShiftTheFields)
{
    Settings s;
    // The writer turns '_' into '-' and CR and LF into blanks. The route order read at the end of
    // the line shows that no field moved.
    s.GNazev = QStringLiteral("Rally_Cup\r\n2026");
    s.GJudge = QStringLiteral("A_B");
    Settings read;
    ASSERT_EQ(parseSettingsLine(formatSettingsLine(s), read).status, SettingsReadStatus::Read);
    EXPECT_EQ(read.GNazev, QStringLiteral("Rally-Cup  2026"));
    EXPECT_EQ(read.GJudge, QStringLiteral("A-B"));
    EXPECT_EQ(read.GPorCisEt[3], 4);
}

TEST(SettingsLine, FileIsWindows1250WithCrLfAndNotWrittenIntoAMissingDirectory)
{
    QTemporaryDir dir;
    Competition c;
    c.settings.GNazev = QStringLiteral("Čáslav");
    c.dir = dir.path() + QLatin1Char('/');
    ScriptedDialogs dialogs;
    ASSERT_TRUE(saveSettings(c, dialogs));
    QFile file(dir.filePath(QStringLiteral("7GR.dat")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file is Windows-1250, so Č and á are single bytes, and the line ends with CR LF.
    EXPECT_TRUE(bytes.startsWith("07.00.01_1_\xC8\xE1slav_"));
    EXPECT_TRUE(bytes.endsWith("_\r\n"));
    Settings read;
    ASSERT_EQ(readSettingsFile(dir.path(), read).status, SettingsReadStatus::Read);
    EXPECT_EQ(read.GNazev, QStringLiteral("Čáslav"));

    // Into a directory that no longer exists, saveSettings writes nothing, shows nothing and still
    // returns true.
    c.dir = dir.filePath(QStringLiteral("gone/"));
    EXPECT_TRUE(saveSettings(c, dialogs));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone/7GR.dat"))));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(SettingsLine, ScriptedAccessByName)
{
    Settings s;
    EXPECT_TRUE(setSettingFromText(s, QStringLiteral("GTrbLate"), QStringLiteral("250")).isEmpty());
    EXPECT_EQ(s.GTrbLate, 250);
    EXPECT_TRUE(setSettingFromText(s, QStringLiteral("GIntSt2"), QStringLiteral("0:06:00")).isEmpty());
    EXPECT_DOUBLE_EQ(s.GIntSt[1], 6 / 1440.0);
    // Text that does not parse, or a name that does not exist, is refused, and the stored value
    // stays 250.
    EXPECT_FALSE(setSettingFromText(s, QStringLiteral("GTrbLate"), QStringLiteral("late")).isEmpty());
    EXPECT_EQ(s.GTrbLate, 250);
    EXPECT_FALSE(setSettingFromText(s, QStringLiteral("Nothing"), QStringLiteral("1")).isEmpty());
    EXPECT_EQ(settingsAsText(s).size(), 140); // the fixed fields, the web text and the map option
}

// The one setter of the windows and the command line: the limits and masks
// of the boxes, and the effect each setting names.
TEST(SettingsLine, UserValuesPassTheLimitsOfTheirBox)
{
    // Each case holds a name, a value, the exact refusal text (empty when the value is stored)
    // and, for stored values, the follow-up effect the edit reports. A refused edit must leave
    // Settings equal to the untouched copy. Effects include copying headings for GDekl and GNazev,
    // spreading wind times for GCasDoLND2, and a course redraw only when the shown value of
    // GSirBrLet changes. GKmz cannot be set by name at all.
    struct Case {
        const char* name;
        const char* value;
        const char* refusal; // empty: stored
        SettingEffect effect;
    };
    const Case cases[] = {
        {"GTrbLate", "1000", "", SettingEffect::None},
        {"GTrbLate", "1001", "GTrbLate takes a whole number from 0 to 1000; '1001' was not stored.", {}},
        {"GTrbOutCP_MerB", "101", "GTrbOutCP_MerB takes a whole number from 0 to 100; '101' was not stored.", {}},
        {"GDekl", "-30", "", SettingEffect::CopyHeadings},
        {"GDifCas", "13", "GDifCas takes a whole number from -12 to 12; '13' was not stored.", {}},
        {"GNazev", "Cup", "", SettingEffect::CopyHeadings},
        {"GJury", "123456789012345678901", "GJury takes at most 20 characters; it was not stored.", {}},
        {"GCasDoLND2", "0:25", "", SettingEffect::PropagateWind},
        {"GIntSt1", "1:05", "GIntSt1 takes whole minutes below an hour (h:mm); '1:05' was not stored.", {}},
        {"GSirBrLet", "2.50", "", SettingEffect::RedrawCourseKml},
        {"GSirBrLet", "1.00", "", SettingEffect::None}, // shown as before: nothing to redraw
        {"GSirLinTP", "4.00", "", SettingEffect::None},
        {"GSirBrTO", "20", "GSirBrTO takes three digits as its box shows them; '20' was not stored.", {}},
        {"GZmTr1", "2", "GZmTr1 takes 0 or 1; '2' was not stored.", {}},
        {"GKmz", "1", "There is no setting named GKmz that can be set.", {}},
    };
    for (const Case& c : cases) {
        Settings s;
        const Settings before = s;
        const SettingEdit edit = setSetting(s, QString::fromLatin1(c.name), QString::fromLatin1(c.value));
        EXPECT_EQ(edit.refusal, QString::fromLatin1(c.refusal)) << c.name << " " << c.value;
        if (edit.refusal.isEmpty())
            EXPECT_EQ(edit.effect, c.effect) << c.name << " " << c.value;
        else
            EXPECT_TRUE(s == before) << c.name << " " << c.value;
    }
    Settings s;
    ASSERT_TRUE(setSetting(s, QStringLiteral("GCasDoLND2"), QStringLiteral("0:25")).refusal.isEmpty());
    // The digit in a setting's name counts from 1 while the array counts from 0, so GCasDoLND2
    // lands in index 1. The edit also reports that digit as its route.
    EXPECT_DOUBLE_EQ(s.GCasDoLND[1], 25 / 1440.0);
    EXPECT_EQ(setSetting(s, QStringLiteral("GCasDoLND3"), QStringLiteral("0:25")).route, 3);
    EXPECT_EQ(settingRange(QStringLiteral("GTrbKrouzeniZaLet")).maximum, 9999);
}
