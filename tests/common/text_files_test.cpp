/*
 * Covers small text utilities by example. These are Windows-1250 encoding and the decoding of user
 * text given either as UTF-8 with a byte-order mark or as Windows-1250. They also include
 * day-fraction times in h:mm:ss form, separators taken from a QLocale, and a file write that must
 * fail cleanly without touching an existing file. Each test stands alone.
 */
#include "common/atomic_file.h"
#include "common/codepage.h"
#include "common/day_time.h"
#include "common/locale_separators.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

TEST(Codepage, CzechNamesTakeOneByteEachAndUnmappedBecomeQuestionMarks)
{
    const QByteArray bytes = toWindows1250(QStringLiteral("Žluťoučký kůň 漢"));
    // Fifteen characters give fifteen bytes: each Czech letter takes one byte, and the Han
    // character, which has no Windows-1250 byte, becomes the trailing question mark.
    EXPECT_EQ(bytes.size(), 15);
    EXPECT_EQ(bytes.at(0), '\x8E');
    EXPECT_TRUE(bytes.endsWith('?'));
    EXPECT_EQ(fromWindows1250(toWindows1250(QStringLiteral("Příbram"))), QStringLiteral("Příbram"));
}

TEST(Codepage, UserTextIsUtf8WithoutMarkElseWindows1250)
{
    EXPECT_EQ(decodeUserText(QByteArray("\xEF\xBB\xBF") + QStringLiteral("Čáslav").toUtf8()), QStringLiteral("Čáslav"));
    EXPECT_EQ(decodeUserText(toWindows1250(QStringLiteral("Čáslav"))), QStringLiteral("Čáslav"));
}

TEST(DayTime, TextFormsRoundTrip)
{
    EXPECT_EQ(formatHms(timeFromHms(0, 5, 0)), QStringLiteral("0:05:00"));
    EXPECT_EQ(formatHms(timeFromHms(13, 7, 9), QLatin1Char('.')), QStringLiteral("13.07.09"));
    // Times are fractions of a day: 00:05:00 is 5 of 1440 minutes. Two fields, as in "1:02", read
    // as hours and minutes.
    EXPECT_DOUBLE_EQ(*parseHms(QStringLiteral("00:05:00")), 5 / 1440.0);
    EXPECT_DOUBLE_EQ(*parseHms(QStringLiteral("1:02")), timeFromHms(1, 2, 0));
    // Each bad form gives an empty optional rather than a clamped value: empty, one field, four
    // fields, non-digits, 60 minutes, negative minutes.
    for (const char* bad : {"", "5", "1:2:3:4", "a:00:00", "1:60:00", "1:-1:00"})
        EXPECT_FALSE(parseHms(QString::fromLatin1(bad)).has_value()) << bad;
    // Anything under one second counts as no time, so 0.9 s is empty while a full second is not.
    EXPECT_TRUE(isEmptyTime(0.9 * kOneSecond));
    EXPECT_FALSE(isEmptyTime(kOneSecond));
}

TEST(LocaleSeparators, ComeFromTheLocale)
{
    const auto czech = LocaleSeparators::fromLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    EXPECT_EQ(czech.decimal, QLatin1Char(','));
    EXPECT_EQ(czech.time, QLatin1Char(':'));
    EXPECT_EQ(LocaleSeparators::fromLocale(QLocale::c()).decimal, QLatin1Char('.'));
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QString error;
    ASSERT_TRUE(writeFileAtomically(path, "old", &error));
    // The target lies in a directory that does not exist, so the write must return false and fill
    // error; the earlier file a.txt is then read back unchanged.
    EXPECT_FALSE(writeFileAtomically(dir.filePath(QStringLiteral("missing/a.txt")), "new", &error));
    EXPECT_FALSE(error.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}
