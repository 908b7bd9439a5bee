// Logger file reader: fix records, speed, altitude and crew numbers.

#include "harness.h"

#include "course.h"
#include "logger_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace testing_support;
using gateeval::parseFixRecord;
using gateeval::SpeedSource;

namespace {
double degrees(double rad)
{
    return rad * 180.0 / 3.14159265358979323846;
}
} // namespace

// Latitude "4907123" gives 49 + 7.123/60 = 49.118717 and longitude "01623456" gives 16 + 23.456/60
// = 16.390933. 300 m gives 984 ft, 457 m gives 1499 ft and -42 m gives -138 ft. Unknown hemisphere
// letters read as N and E, a record cut short gives zeros, and non-digit degrees count as zero
// while the minutes are still read.
TEST(LoggerReader, FixRecordFieldsByColumn)
{
    struct Case {
        const char* record;
        double lat, lon;
        int altitudeFt;
        float speed;
    };
    const Case cases[] = {
        {"B1000004907123N01623456EA003000000000000", 49.118717, 16.390933, 984, 0.0f},
        {"B1000004907123S01623456WA999990150004505", -49.118717, -16.390933, 1500, 45.0f},
        // No pressure sensor: the GNSS altitude in metres, converted.
        {"B1000004907123N01623456EA00000004570400", 49.118717, 16.390933, 1499, 40.0f},
        {"B1000004907123N01623456EA-0042004900400", 49.118717, 16.390933, -138, 40.0f},
        {"B1000004907123X01623456ZA00300", 49.118717, 16.390933, 984, 0.0f},
        {"B10", 0.0, 0.0, 0, 0.0f},
        {"B100000ab07123N01623456EAxxxxx", 0.0 + 7.123 / 60.0, 16.390933, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const auto fix = parseFixRecord(c.record, 0.0, SpeedSource{});
        EXPECT_NEAR(degrees(fix.pos.lat), c.lat, 5e-7) << c.record;
        EXPECT_NEAR(degrees(fix.pos.lon), c.lon, 5e-7) << c.record;
        EXPECT_EQ(fix.altitudeFt, c.altitudeFt) << c.record;
        EXPECT_FLOAT_EQ(fix.speed, c.speed) << c.record;
    }
    // The clock text is the six characters after B as they stand, letters included.
    EXPECT_EQ(parseFixRecord("B1a0000", 0.0, SpeedSource{}).clockTime(), "100000");
}

TEST(LoggerReader, LongitudeOffsetComesFromTheWesternmostCoursePoint)
{
    std::vector<Row> rows = {
        {0, 1, "A", 50.0, -1.5}, {0, 1, "B", 50.1, 0.5}, {1, 2, "C", 50.2, 0.5}, {2, 4, "D", 50.3, 0.6}};
    const std::string text = courseText({}, rows);
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    const gateeval::Course course = *gateeval::readCourse(f, true, false);
    std::fclose(f);
    // The westernmost point is at -1.5 degrees; a fix at 1°30'W, which is -1.5, comes out at -1.5
    // + 6.0 = 4.5.
    EXPECT_EQ(course.lonOffsetDeg, 6.0);
    const auto fix = parseFixRecord("B1000005000000N00130000WA00300", course.lonOffsetDeg, SpeedSource{});
    EXPECT_NEAR(degrees(fix.pos.lon), 4.5, 1e-9);
}

TEST(LoggerReader, SpeedFollowsTheIRecord)
{
    // The extension list puts GSP in bytes 47 to 51; a list without GSP falls back to the derived
    // speed.
    const SpeedSource gsp = gateeval::speedSourceFromIRecord("I023638FXA4751GSP");
    EXPECT_EQ(gsp.kind, SpeedSource::Columns);
    EXPECT_EQ(gsp.first, 47);
    EXPECT_EQ(gsp.last, 51);
    EXPECT_EQ(gateeval::speedSourceFromIRecord("I023638FXA3940SIU").kind, SpeedSource::Derived);

    // A 12 s gap at 90 kn: found through the GSP columns, through the
    // derived speed, and not at all when the columns hold no speed.
    auto gaps = [](const std::string& iRecord, bool speedColumns) {
        // 0.03 degrees of longitude at 49°N is about 2188 m, about 47 one-second steps at 90 kn.
        // Dropping records 20 to 30 leaves 12 s between records 19 and 31.
        Track t(49.0, 16.0, 36000);
        t.speedField(speedColumns ? 900 : 0).flyTo(49.0, 16.03, 90);
        std::string text = iRecord.empty() ? "" : iRecord + "\r\n";
        for (size_t k = 0; k < t.records().size(); ++k)
            if (k < 20 || k > 30) // records 20..30 were never written
                text += t.records()[k] + "\r\n";
        // A course of just the two T/O rows, well south of the track; the crew is 001 from the
        // default logger name.
        const auto e = evaluateInMemory(courseText({}, {{0, 1, "T/O", 48.0, 16.0}, {0, 1, "T/O", 48.0, 16.1}}), text);
        return e.result.substr(0, 8);
    };
    EXPECT_EQ(gaps("I013639GSP", true), "001,A,00");
    EXPECT_EQ(gaps("I013638FXA", false), "001,A,00");
    EXPECT_EQ(gaps("", false), "001,N,00");
}

// The crew comes from the first two characters of the name after the last slash or backslash:
// "05abc" gives 005 and "7_" gives 007, while "-5", "abc" and an empty name give 000.
TEST(LoggerReader, CrewNumberFromTheFirstTwoCharactersOfTheName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"7_xyz.igc", "007"},   {"abc.igc", "000"}, {"/r/RED/05abc.igc", "005"}, {"C:\\RED\\12x.gac", "012"},
        {"-5 crew.igc", "000"}, {"/dir/", "000"},   {"99.igc", "099"},
    };
    for (const auto& [name, crew] : cases)
        EXPECT_EQ(gateeval::crewNumber(name), crew) << name;
}

TEST(LoggerReader, RealLoggerFileOverACourseLaidOnItsOwnTrack)
{
    // A course through points a third of the way between fixes of the
    // recorded glide, so each gate is crossed between two known fixes.
    std::FILE* f = std::fopen(RALLYDESK_FIXTURES "/20211015.igc", "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::string> records;
    char buf[256];
    while (std::fgets(buf, sizeof buf, f))
        if (buf[0] == 'B')
            records.emplace_back(buf);
    std::fclose(f);
    ASSERT_EQ(records.size(), 4886u);
    // Index of the first record whose time field matches; 0 when none does.
    auto at = [&](const std::string& time) {
        for (size_t k = 0; k < records.size(); ++k)
            if (records[k].compare(1, 6, time) == 0)
                return k;
        return size_t{0};
    };
    // Interpolates between fix k and fix k+1 in radians and returns degrees; a share of 1/3 puts
    // the point a third of the way along.
    auto position = [&](size_t k, double share, double& lat, double& lon) {
        const auto a = parseFixRecord(records[k], 0.0, SpeedSource{});
        const auto b = parseFixRecord(records[k + 1], 0.0, SpeedSource{});
        lat = degrees(a.pos.lat + (b.pos.lat - a.pos.lat) * share);
        lon = degrees(a.pos.lon + (b.pos.lon - a.pos.lon) * share);
    };
    const char* times[] = {"094520", "094820", "095120", "095420"};
    const char* names[] = {"SP", "TP1", "TP2", "FP"};
    const int kinds[] = {2, 4, 4, 5};
    std::vector<Row> rows = {{0, 1, "T/O", 46.3768, 8.0308, 0, 9999}, {0, 1, "T/O", 46.3770, 8.0310, 0, 9999}};
    for (int i = 0; i < 4; ++i) {
        Row r{i + 1, kinds[i], names[i]};
        position(at(times[i]), 1.0 / 3.0, r.lat, r.lon);
        r.maxAlt = 9999;
        rows.push_back(r);
    }
    rows.push_back({5, 8, "LND", 46.33, 8.01});
    rows.push_back({5, 8, "LND", 46.33, 8.011});

    QFile src(RALLYDESK_FIXTURES "/20211015.igc");
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    const auto e = evaluateInMemory(courseText({}, rows), src.readAll().toStdString(), false, "/RED/20211015.igc");
    // The result is 8 + 31 × 8 = 256 characters, with the times of SP to FP at 20 + 31 × n for n
    // from 2 to 5. Each gate is crossed a third of a second after a whole-second fix, and the
    // expected time is that fix's second. The crew 020 comes from the first two characters of
    // "20211015.igc".
    ASSERT_EQ(e.result.size(), 8u + 31u * 8u);
    EXPECT_EQ(e.result.substr(0, 8), "020,N,00");
    EXPECT_EQ(e.result.substr(20 + 31 * 2, 8), "09.45.20");
    EXPECT_EQ(e.result.substr(20 + 31 * 3, 8), "09.48.20");
    EXPECT_EQ(e.result.substr(20 + 31 * 4, 8), "09.51.20");
    EXPECT_EQ(e.result.substr(20 + 31 * 5, 8), "09.54.20");
    EXPECT_EQ(e.log.at(15), "020*");
}

// A day is added only when the time goes back more than 12 hours. 23:59:58 followed by 00:00:01
// adds one day. 12:10:00 followed by 00:10:00 is exactly 12 hours back and adds nothing, while
// 12:10:01 followed by 00:10:00 adds a second day.
TEST(LoggerReader, ClockCountsOnAcrossMidnightOnlyAfterMoreThanTwelveHoursBack)
{
    auto hms = [](int h, int m, int s) { return std::int64_t{h * 3600 + m * 60 + s}; };
    gateeval::FlightClock clock;
    const std::int64_t day = 24 * 3600;
    EXPECT_EQ(clock.seconds(hms(23, 59, 58)), hms(23, 59, 58));
    EXPECT_EQ(clock.seconds(hms(0, 0, 1)), day + hms(0, 0, 1));
    EXPECT_EQ(clock.seconds(hms(0, 30, 0)), day + hms(0, 30, 0));
    EXPECT_EQ(clock.seconds(hms(0, 10, 0)), day + hms(0, 10, 0)); // a step back, not a day
    EXPECT_EQ(clock.seconds(hms(12, 10, 0)), day + hms(12, 10, 0));
    EXPECT_EQ(clock.seconds(hms(0, 10, 0)), day + hms(0, 10, 0)); // exactly 12 hours back
    EXPECT_EQ(clock.seconds(hms(12, 10, 1)), day + hms(12, 10, 1));
    EXPECT_EQ(clock.seconds(hms(0, 10, 0)), 2 * day + hms(0, 10, 0));
}
