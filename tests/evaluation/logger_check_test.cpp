// Logger files that hold no flight of the route are told apart before the
// evaluator reads them.
#include "evaluation/logger_check.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// A fix at 49°07.123' N and 16°23.456' E plus `eastMinutes` minutes of longitude.
QByteArray fix(int second, int eastMinutes = 0)
{
    return QStringLiteral("B1000%1%2N0%3%4EA0030000300\r\n")
        .arg(second, 2, 10, QLatin1Char('0'))
        .arg(QStringLiteral("4907123"))
        .arg(16 + (23 + eastMinutes) / 60, 2, 10, QLatin1Char('0'))
        .arg((23 + eastMinutes) % 60 * 1000 + 456, 5, 10, QLatin1Char('0'))
        .toLatin1();
}

} // namespace

TEST(LoggerCheck, FilesWithoutAFlightOfTheRouteAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    CourseRecord sp;
    sp.Latit = 49.1187;
    sp.Long = 16.3909;
    const std::vector<CourseRecord> course{sp};
    const QByteArray header = "AXXX001\r\nHFDTE010624\r\nHFPLTPILOT:Test\r\n";
    // Roughly 1 NM per minute of longitude at this latitude is 0.65 NM.
    struct Case {
        const char* name;
        QByteArray contents;
        const char* reason; // empty: accepted
    };
    const Case cases[] = {
        {"empty.igc", "", "the file is empty"},
        {"blank.gac", "\r\n  \r\n", "the file is empty"},
        {"header.igc", header, "no fix records (B records)"},
        {"one.igc", header + fix(0), "a single fix"},
        {"garbled.igc", header + "Bxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n", "none of its 1 fix records can be read"},
        {"far.igc", header + fix(0, 30) + fix(1, 31), "within 10 NM of a point of the course"},
        {"near.igc", header + fix(0, 10) + fix(1, 11), ""},
        {"over.igc", header + fix(0) + fix(1) + fix(2), ""},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.contents);
        file.close();
        const QString reason = loggerFlightRefusal(path, course);
        if (*c.reason == '\0')
            EXPECT_EQ(reason, QString()) << c.name;
        else
            EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << c.name << ": " << reason.toStdString();
    }
    // Without a course only the file itself is judged.
    EXPECT_EQ(loggerFlightRefusal(dir.filePath(QStringLiteral("far.igc")), {}), QString());
    EXPECT_FALSE(loggerFlightRefusal(dir.filePath(QStringLiteral("missing.igc")), course).isEmpty());
}
