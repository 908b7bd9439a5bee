/*
 * Checks parseResultLine and readResultLines. parseResultLine reads one evaluator result line: an
 * 8-character head with the crew, track-error flag and leg, then a 31-character block per point.
 * readResultLines checks the whole file and prefixes each error with the file and line. Lines are
 * built with resultLine, so each column position used here follows from that format.
 */
#include "evaluation/result_file.h"

#include "result_lines.h"

#include <gtest/gtest.h>

using namespace rd;

TEST(ResultFile, ReadsTheHeadAndEveryBlock)
{
    std::vector<Block> blocks = sixPoints({{}, QStringLiteral("10.01.02"), QStringLiteral("10.15.30")});
    blocks[3].below = 2;
    blocks[3].above = 11;
    blocks[4].circling = 3;
    const QString line = resultLine(7, blocks, 4);
    // The 8-character head plus 31 per point gives 8 + 186 = 194 characters for six points.
    ASSERT_EQ(line.size(), 8 + 31 * 6);
    EXPECT_EQ(line.mid(20, 8), QStringLiteral("  .  .  ")) << "time of point i at column 21 + 31 i";

    QString error;
    const auto result = parseResultLine(line, &error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(result->crew, 7);
    // "A,04" in the head sets the track-error flag and leg 4.
    EXPECT_TRUE(result->trackError);
    EXPECT_EQ(result->trackErrorLeg, 4);
    ASSERT_EQ(result->points.size(), 6u);
    EXPECT_FALSE(result->points[0].passed);
    EXPECT_TRUE(result->points[2].passed);
    // Packing hours, minutes and seconds into one number turns "10.15.30" into 101530.
    EXPECT_EQ(result->points[2].hours * 10000 + result->points[2].minutes * 100 + result->points[2].seconds, 101530);
    EXPECT_EQ(result->points[3].belowMinimum, 2);
    EXPECT_EQ(result->points[3].aboveMaximum, 11);
    EXPECT_EQ(result->points[4].circling, 3);
    EXPECT_FALSE(result->point(9).passed) << "beyond the line: not passed";
    // Each block names its point: the name trimmed, its leg and kind.
    const auto head = [&](int i) {
        const PointResult& p = result->points[std::size_t(i)];
        return QStringLiteral("%1/%2/%3").arg(p.name).arg(p.leg).arg(p.kind);
    };
    // Names are right-justified to 5 characters in the line and come back trimmed, so "  T/O"
    // reads as "T/O".
    EXPECT_EQ(head(0), QStringLiteral("T/O/0/1"));
    EXPECT_EQ(head(2), QStringLiteral("SP/0/2"));
    EXPECT_EQ(head(4), QStringLiteral("TP2/2/4"));
    EXPECT_EQ(head(5), QStringLiteral("FP/3/5"));

    const auto clean = parseResultLine(resultLine(12, sixPoints({})), &error);
    ASSERT_TRUE(clean);
    EXPECT_FALSE(clean->trackError);
    EXPECT_EQ(clean->trackErrorLeg, 0);
}

TEST(ResultFile, BlanksAreEmptyAndAShortLineReadsBlanksBeyondItsEnd)
{
    QString line = resultLine(3, sixPoints({{}, {}, QStringLiteral("09.00.00")}));
    // The below-minimum count of point i starts at 31 + 31 i, which is 93 for the SP.
    line.replace(31 + 31 * 2, 2, QStringLiteral("  ")); // SP's first count as two blanks
    line.chop(31 + 11);                                 // the last block gone, the one before cut after its time
    QString error;
    const auto result = parseResultLine(line, &error);
    ASSERT_TRUE(result) << error;
    EXPECT_EQ(result->points[2].belowMinimum, 0);
    // Cutting 42 of 194 characters leaves 152: the head, four full blocks and the fifth block up
    // to its time.
    ASSERT_EQ(result->points.size(), 5u);
    EXPECT_FALSE(result->points[4].passed);
    EXPECT_EQ(result->points[4].circling, 0);
    EXPECT_FALSE(result->point(5).passed);
}

TEST(ResultFile, TextThatIsNoNumberStopsTheReading)
{
    const QString good = resultLine(5, sixPoints({{}, {}, QStringLiteral("10.00.00")}));
    struct Case {
        const char* what;
        int at; // 0-based position to overwrite
        const char* with;
        const char* reason;
    } cases[] = {
        {"crew number", 0, "0x5", "'0x5' is not a valid integer value"},
        {"leg of the track error", 6, "?1", "'?1' is not a valid integer value"},
        {"time pair", 20 + 31 * 2, "1a", "'1a.00.00' is not a valid time"},
        {"half a time", 20 + 31 * 2 + 3, "  ", "'10.  .00' is not a valid time"},
        {"hour beyond the day", 20 + 31 * 2, "24", "'24.00.00' is not a valid time"},
        {"count", 31 + 31 * 3, "-1", "'-1' is not a valid integer value"},
        {"leg of a point", 9 + 31 * 3, "?1", "'?1' is not a valid integer value"},
        {"kind of a point", 12 + 31 * 3, "x", "'x' is not a valid integer value"},
    };
    // The text is replaced with text of the same length, so every other column stays where the
    // parser looks.
    for (const Case& c : cases) {
        QString line = good;
        line.replace(c.at, int(qstrlen(c.with)), QString::fromLatin1(c.with));
        QString error;
        EXPECT_FALSE(parseResultLine(line, &error)) << c.what;
        EXPECT_EQ(error, QString::fromLatin1(c.reason)) << c.what;

        const auto file = readResultLines({good, line}, 2, &error);
        EXPECT_FALSE(file);
        EXPECT_EQ(error, QStringLiteral("File GPS_ING.TXT, line 2: %1.").arg(QString::fromLatin1(c.reason)));
    }
}

TEST(ResultFile, TheFirstLineMustHoldPointsAndNotTooMany)
{
    QString error;
    EXPECT_FALSE(readResultLines({}, 1, &error));
    EXPECT_EQ(error, QStringLiteral("File GPS_INR.TXT is empty."));
    // An 11-character line is refused but a 12-character one is read, so the first line must hold
    // at least 12 characters.
    EXPECT_FALSE(readResultLines({QStringLiteral("007,N,00,00")}, 1, &error)) << "11 characters";
    EXPECT_EQ(error, kNoDataForDownload);
    EXPECT_FALSE(readResultLines({QString(1008, QLatin1Char('0'))}, 4, &error));
    EXPECT_EQ(error, kTooManyPoints);
    EXPECT_TRUE(readResultLines({QStringLiteral("007,N,00,00,")}, 1, &error)) << "12 characters are read";
    // 8 + 31 × 32 = 1000 characters are accepted, while 1008 were refused, so the limit lies
    // between them.
    const auto most = readResultLines({resultLine(1, std::vector<Block>(32))}, 1, &error);
    ASSERT_TRUE(most) << "32 blocks make 1000 characters";
    EXPECT_EQ(most->front().points.size(), 32u);
}
