// Coordinates, fix records and the name of the converted file.
#include "conversion.h"
#include "coordinates.h"
#include "gac_records.h"

#include <gtest/gtest.h>

using namespace gpx2gac;

TEST(Coordinates, RoundToThousandthsOfAMinuteFromTheDecimalText)
{
    // Results are degrees × 60000 rounded, e.g. 49.118717 × 60000 = 2947123.02 gives 2947123. The
    // long-digit cases straddle 1.5: 0.0000249999 gives 1.499994 and rounds down, while the
    // 26-decimal text lies just above 1.5 and rounds up.
    const struct {
        const char* text;
        std::optional<std::int64_t> thousandths;
    } cases[] = {
        {"49.118717", 2947123},   // 49 07.123
        {"16.390933", 983456},    // 16 23.456 (983455.98)
        {"-70.999999", -4260000}, // carries into 71 00.000
        {"0.000025", 2},          // exactly 1.5: half goes up
        {"-0.000025", -2},        // and away from zero
        {"0.0000249999", 1},       {"0.00002500000000000000000001", 2},
        {"180", 10800000},         {"+12.5", 750000},
        {" 49.1 ", 2946000},       {".5", 30000},
        {"4.9e1", 2940000}, // not xsd:decimal, still read
        {"", std::nullopt},        {"-", std::nullopt},
        {"abc", std::nullopt},     {"1.2.3", std::nullopt},
        {"1234567", std::nullopt}, {"nan", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(thousandthsOfMinute(QString::fromLatin1(c.text)), c.thousandths) << c.text;
}

TEST(FixRecords, ColumnsOfTheLoggerDialect)
{
    const qint64 may1 = 1714521600; // 2024-05-01T00:00:00Z
    // GacFix takes, as the records show, UTC seconds, latitude and longitude in thousandths of a
    // minute, feet and tenths of a knot. For example, 2947200 is 4907200N, -2037000 is 3357000S,
    // -11 ft is written -0011, and 277 is 0277, 27.7 kt.
    const struct {
        GacFix fix;
        const char* record;
    } cases[] = {
        {{may1 + 10 * 3600 + 8, 2947200, 983456, 1000, 277}, "B1000084907200N01623456EA99999010000277\r\n"},
        {{may1 - 10, -2037000, -4260000, -11, 0}, "B2359503357000S07100000WA99999-00110000\r\n"},
        {{may1 + 5, 5400000, 10800000, 99999, 9999}, "B0000059000000N18000000EA99999999999999\r\n"},
        {{may1 + 86399, -5400000, -10800000, 0, 5}, "B2359599000000S18000000WA99999000000005\r\n"},
        {{-1, 0, 1, 0, 0}, "B2359590000000N00000001EA99999000000000\r\n"}, // before 1970
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fixRecord(c.fix), c.record);
        // Every record, signs and largest values included, keeps 39 columns before CR LF.
        EXPECT_EQ(fixRecord(c.fix).size(), 41u); // 39 columns and CR LF
    }
}

TEST(FixRecords, HeaderDeclaresTheSpeedColumns)
{
    // HFDTE is day, month and two-digit year: 1 January 2025 is 010125.
    const std::string header = headerRecords(QDate(2025, 1, 1));
    EXPECT_EQ(header.substr(0, 1), "A");
    EXPECT_NE(header.find("\r\nHFDTE010125\r\n"), std::string::npos);
    EXPECT_EQ(header.substr(header.size() - 12), "I013639GSP\r\n");
}

TEST(ConvertedFileName, LastFourCharactersGiveWayToConvGac)
{
    const struct {
        const char* gpx;
        std::optional<QString> gac;
    } cases[] = {
        {"crew 07.gpx", QStringLiteral("crew 07 conv.gac")},
        {"/data/E1/RED/12 Novák.GPX", QStringLiteral("/data/E1/RED/12 Novák conv.gac")},
        {"a.b.Gpx", QStringLiteral("a.b conv.gac")},
        {"/data/.gpx", QStringLiteral("/data/ conv.gac")},
        // Cutting four characters off these would reach into the directory
        // or leave a stray dot.
        {"/data/gpx", std::nullopt},
        {"track.gpxx", std::nullopt},
        {"track.kml", std::nullopt},
    };
    // The extension is matched without regard to case, and only the final .gpx is cut, so a.b.Gpx
    // keeps its inner dot.
    for (const auto& c : cases)
        EXPECT_EQ(convertedFilePath(QString::fromUtf8(c.gpx)), c.gac) << c.gpx;
}
