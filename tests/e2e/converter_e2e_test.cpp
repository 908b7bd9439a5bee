// A GPX track converted by the built gpx2gac and evaluated by the built
// gateeval, as the GPX download runs them: the take-off gate and the SP are
// passed at their times, and a gap in the recording at speed is found,
// which needs the speed columns.
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

int run(const QString& program, const QStringList& arguments, const QString& directory, QString* errors)
{
    QProcess p;
    p.setWorkingDirectory(directory);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(RALLYDESK_BIN_DIR "/") + program, arguments);
    if (!p.waitForFinished(60000))
        return -1;
    *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}

// T/O gate across lat 49.0 at 16.0 and 16.001, SP at 49.1 16.0 (its line
// runs east-west), TP1 and FP further on.
const char* kCourse = "0002000.500.200.500.50010N\r\n"
                      "001T/O   49.000000  16.0000000000000000000  0.000000   0.0000000\r\n"
                      "001T/O   49.000000  16.0010000000000000000  0.000000   0.0000000\r\n"
                      "012SP    49.100000  16.0000000000000000000  0.000000   0.0000000\r\n"
                      "024TP1   49.200000  16.0000000000000000000  0.000000   0.0000000\r\n"
                      "035FP    49.200000  16.2000000000000000000  0.000000   0.0000000\r\n"
                      "048LND   49.000000  16.1000000000000000000  0.000000   0.0000000\r\n"
                      "048LND   49.000000  16.1010000000000000000  0.000000   0.0000000\r\n";

// East along 49.0 through the gate, then north at 90 knots (0.05 NM every
// two seconds) with 14 seconds unrecorded at 49.12.
QByteArray flight(const QDateTime& start)
{
    QByteArray points;
    int seconds = 0;
    auto add = [&](double lat, double lon) {
        points += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"><ele>457.2</ele><time>%3</time></trkpt>\n")
                      .arg(lat, 0, 'f', 7)
                      .arg(lon, 0, 'f', 7)
                      .arg(start.addSecs(seconds).toString(Qt::ISODate))
                      .toUtf8();
    };
    const double step = 0.05 / 60;
    for (double lon = 15.99; lon < 16.0015; lon += step / std::cos(49.0 * std::numbers::pi / 180), seconds += 2)
        add(49.0, lon);
    for (int k = 1; k <= 180; ++k, seconds += 2)
        if (k < 144 || k > 150) // 49.12 to 49.125 unrecorded
            add(49.0 + k * step, 16.0015);
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
           "<trk><trkseg>\n"
           + points + "</trkseg></trk></gpx>\n";
}

} // namespace

TEST(ConverterEndToEnd, ConvertedGpxIsEvaluated)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("GPS_OUTR.TXT")), kCourse);
    write(dir.filePath(QStringLiteral("12 crew.gpx")), flight(QDateTime(QDate(2024, 5, 1), QTime(9, 58), Qt::UTC)));
    QString errors;
    ASSERT_EQ(run(QStringLiteral("gpx2gac"), {QStringLiteral("12 crew.gpx")}, dir.path(), &errors), 0)
        << errors.toStdString();
    write(dir.filePath(QStringLiteral("list.txt")), "12 crew conv.gac\n");
    run(QStringLiteral("gateeval"),
        {QStringLiteral("--files"), QStringLiteral("list.txt"), QStringLiteral("2,R,GPS_OUTR.TXT,GPS_INR.TXT")},
        dir.path(), &errors);

    QFile results(dir.filePath(QStringLiteral("GPS_INR.TXT")));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    const std::string line = results.readLine().trimmed().toStdString();
    ASSERT_EQ(line.size(), 8u + 31u * 7u) << line;
    EXPECT_EQ(line.substr(0, 8), "012,A,01"); // the gap, found on the leg from the SP
    auto timeOf = [&](int point) { return line.substr(20 + 31 * point, 8); };
    // The gate at 16.001 is crossed 17.3 s after the start and the fix at
    // 18 s times it; the fix at 49.1, 258 s after the start, times the SP.
    EXPECT_EQ(timeOf(1), "09.58.18") << line;
    EXPECT_EQ(timeOf(2), "10.02.18") << line;
    EXPECT_EQ(timeOf(3), "  .  .  ") << "TP1 not reached";
}
