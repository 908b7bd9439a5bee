/*
 * Checks how logger B records become fixes and how KML documents are built from them. It covers
 * coordinates in decimal degrees, altitudes in metres across logger dialects, and point labels by
 * time. It also covers a times document that marks the fixes listed in a crew's companion log, and
 * a line document of the whole track. readKml parses the output with QXmlStreamReader, so the
 * tests see names, styles and coordinates as a viewer would. The export test writes beside logger
 * files and gathers every failure into one message.
 */
#include "evaluation/evaluation_log.h"
#include "evaluation/exchange_files.h"
#include "evaluation/flown_track.h"
#include "evaluation/track_exports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// A B record: time, DDMMmmmN, DDDMMmmmE, validity, two altitudes, speed.
QByteArray bLine(const char* time, const char* lat = "4916540N", const char* lon = "01436250E",
                 const char* altitudes = "9999900350") // GAC: pressure marked 99999, feet beside it
{
    // With the defaults a line has 39 characters: "B", 6 time digits, 8 + 9 coordinate characters,
    // 'A', 10 altitude digits and "0900".
    return QByteArray("B") + time + lat + lon + 'A' + altitudes + "0900";
}

struct Kml {
    // Texts are filed under the most recent start element, whatever its nesting.
    QString root, rootNamespace;
    QStringList names, styles, coordinates;
    QString error;
};

// Reads a KML document with an XML parser, as a viewer does.
Kml readKml(const QByteArray& bytes)
{
    Kml kml;
    QXmlStreamReader xml(bytes);
    QString last;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // Only the first start element is taken as the root, together with its namespace URI.
            if (kml.root.isEmpty()) {
                kml.root = xml.name().toString();
                kml.rootNamespace = xml.namespaceUri().toString();
            }
            last = xml.name().toString();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            if (last == QLatin1String("name"))
                kml.names << xml.text().toString();
            else if (last == QLatin1String("styleUrl"))
                kml.styles << xml.text().toString();
            else if (last == QLatin1String("coordinates"))
                kml.coordinates << xml.text().toString().trimmed();
        }
    }
    // A parse error is kept so that tests can assert the output is well formed.
    if (xml.hasError())
        kml.error = xml.errorString();
    return kml;
}

} // namespace

TEST(FlownTrack, FixLinesGiveCoordinatesAltitudesAndLabels)
{
    // "4916540N" is 49 + 16.540 / 60 = 49.275667. "01436250E" is 14 + 36.25 / 60 = 14.604167. The
    // GAC feet 00350 give 350 × 0.3048 = 106.68, kept as 106.
    const auto fix = parseTrackFix(bLine("101500"));
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->latitude(), QByteArrayView("49.275667"));
    EXPECT_EQ(fix->longitude(), QByteArrayView("14.604167"));
    EXPECT_EQ(fix->altitudeMetres, 106);
    // S and W make the degrees negative: 33 + 30.000 / 60 gives -33.5.
    const auto southWest = parseTrackFix(bLine("101520", "3330000S", "07030000W"));
    ASSERT_TRUE(southWest);
    EXPECT_EQ(southWest->latitude(), QByteArrayView("-33.5"));
    EXPECT_EQ(southWest->longitude(), QByteArrayView("-70.5"));

    // The cut falls after the longitude, before the validity byte.
    EXPECT_FALSE(parseTrackFix(bLine("101500").left(24))) << "24 characters are no fix";
    // Only a line starting with 'B' is a fix.
    EXPECT_FALSE(parseTrackFix("H" + bLine("101500").mid(1)));
    EXPECT_FALSE(parseTrackFix(bLine("101500", "49x6540N"))) << "coordinates that are no numbers";
    // The altitude the evaluator judges, in metres, whatever the logger's dialect.
    const std::pair<const char*, int> altitudes[] = {
        {"0058700558", 587}, // IGC: pressure altitude in metres
        {"0000000558", 558}, // no pressure sensor: GNSS metres
        {"9999901500", 457}, // GAC: 1500 ft
        {"-004200049", -42}, // below sea level
    };
    // "-004200049" reads the pressure column "-0042" as -42 metres.
    for (const auto& [columns, metres] : altitudes)
        EXPECT_EQ(parseTrackFix(bLine("101500", "4916540N", "01436250E", columns))->altitudeMetres, metres) << columns;
    // Lines of 25 to 34 characters hold a position but not all ten altitude digits, and give
    // altitude 0.
    for (int length : {25, 30, 34}) {
        const auto shortFix = parseTrackFix(bLine("101500").left(length));
        ASSERT_TRUE(shortFix) << length;
        EXPECT_EQ(shortFix->altitudeMetres, 0) << length;
    }

    // Pairs are (expected text, value). Values are rounded to six decimals with trailing zeros
    // dropped but one digit kept after the point, so 16 gives "16.0" and 0.0000001 gives "0.0".
    const std::pair<const char*, const char*> numbers[] = {{"16.5", "16.500000"},
                                                           {"16.0", "16"},
                                                           {"-0.000001", "-0.000001"},
                                                           {"0.0", "0.0000001"},
                                                           {"14.604167", "14.6041666"}};
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(coordinateText(QByteArray(value).toDouble()), QByteArray(text)) << value;

    // Seconds 00 give the full time and seconds 20 or 50 the seconds alone. 23 and the
    // out-of-range 60 give no label.
    const std::pair<const char*, const char*> labels[] = {
        {"101500", "10:15:00"}, {"101520", "20"}, {"101550", "50"}, {"101523", ""}, {"101560", ""}};
    for (const auto& [time, label] : labels)
        EXPECT_EQ(fixLabel(time), QByteArray(label)) << time;
}

TEST(FlownTrack, TimesDocumentMarksEachListedFixOnceInOrder)
{
    // Four fixes result: 101500, 101510 twice and 101523. The last line is cut to 20 characters
    // and dropped.
    QByteArray logger = "AXXX\r\nHFDTE010126\r\n" + bLine("101500") + "\r\n" + bLine("101510") + "\r\n"
                        + bLine("101510") + "\r\n" + bLine("101523") + "\r\n" + bLine("1015").left(20) + "\r\n";
    logger.insert(3, '\0'); // loggers pad with NUL bytes
    const std::vector<TrackFix> fixes = trackFixes(logger);
    ASSERT_EQ(fixes.size(), 4u);
    // A bare CR also ends a line, so two fixes are read.
    EXPECT_EQ(trackFixes(bLine("101500") + '\r' + bLine("101510")).size(), 2u) << "lines ended by CR alone";

    // 101510 is listed, yet only its first fix is styled #bodY; the duplicate keeps #bod.
    const Kml times = readKml(trackTimesKml(fixes, {"101510"}));
    EXPECT_TRUE(times.error.isEmpty()) << times.error;
    EXPECT_EQ(times.root, QStringLiteral("kml"));
    EXPECT_EQ(times.rootNamespace, QStringLiteral("http://www.opengis.net/kml/2.2"));
    // 101523 has an empty label, so four points carry three names.
    EXPECT_EQ(times.names, (QStringList{QStringLiteral("10:15:00"), QStringLiteral("10"), QStringLiteral("10")}));
    EXPECT_EQ(times.styles, (QStringList{QStringLiteral("#bod"), QStringLiteral("#bodY"), QStringLiteral("#bod"),
                                         QStringLiteral("#bod")}));
    // There are five coordinate elements. The first is a space-separated list beginning with the
    // first fix at 106 m; each of the others is a single point, the second at altitude 0.
    ASSERT_EQ(times.coordinates.size(), 5);
    EXPECT_TRUE(times.coordinates[0].startsWith(QStringLiteral("14.604167,49.275667,106 ")));
    EXPECT_EQ(times.coordinates[1], QStringLiteral("14.604167,49.275667,0"));

    // Labels in local time; the listed fix is still matched by its logger time.
    const Kml local = readKml(trackTimesKml(fixes, {"101510"}, 2));
    EXPECT_EQ(local.names, (QStringList{QStringLiteral("12:15:00"), QStringLiteral("10"), QStringLiteral("10")}));
    EXPECT_EQ(local.styles, times.styles);
    // Hours wrap around midnight: 23:15 plus 2 gives 01:15, and 00:15 minus 3 gives 21:15.
    EXPECT_EQ(readKml(trackTimesKml(trackFixes(bLine("231500")), {}, 2)).names, QStringList{"01:15:00"});
    EXPECT_EQ(readKml(trackTimesKml(trackFixes(bLine("001500")), {}, -3)).names, QStringList{"21:15:00"});

    const QByteArray line = trackLineKml(fixes);
    EXPECT_TRUE(line.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml"));
    const Kml lineKml = readKml(line);
    EXPECT_TRUE(lineKml.error.isEmpty()) << lineKml.error;
    ASSERT_EQ(lineKml.coordinates.size(), 1);
    // Three spaces separate the four fixes, the duplicate included.
    EXPECT_EQ(lineKml.coordinates[0].count(QLatin1Char(' ')), 3);
}

TEST(FlownTrack, ExportWritesBesideEachLoggerFileAndReportsWhatFailed)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    const QString logger = d.filePath(QStringLiteral("07 crew.GAC"));
    QFile f(logger);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bLine("101500") + "\r\n" + bLine("101510") + "\r\n");
    f.close();
    QString error;
    ASSERT_TRUE(writeExchangeLines(d.filePath(QStringLiteral("07 crew.LOG")),
                                   {QStringLiteral("007*"), QStringLiteral("101510")}, &error));
    d.mkdir(QStringLiteral("07 blocked_times.kml")); // a directory where the output would go
    QFile blockedLogger(d.filePath(QStringLiteral("07 blocked.gac")));
    ASSERT_TRUE(blockedLogger.open(QIODevice::WriteOnly));
    // An empty logger file whose _times.kml path is taken by the directory.
    blockedLogger.close();

    ScriptedDialogs dialogs;
    NoProgress progress;
    // The call returns false because two of the three files fail, while the readable file is still
    // exported.
    EXPECT_FALSE(exportFlownTracks(
        {logger, d.filePath(QStringLiteral("missing.gac")), d.filePath(QStringLiteral("07 blocked.gac"))},
        {.line = true, .times = true}, progress, dialogs));
    ASSERT_EQ(dialogs.messages.size(), 1u) << "one message for all";
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("missing.gac")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("07 blocked_times.kml")));

    // The times document is named after the logger file with _times.kml in place of .GAC.
    QFile times(d.filePath(QStringLiteral("07 crew_times.kml")));
    ASSERT_TRUE(times.open(QIODevice::ReadOnly));
    const Kml kml = readKml(times.readAll());
    EXPECT_EQ(kml.styles, (QStringList{QStringLiteral("#bod"), QStringLiteral("#bodY")}))
        << "the .log found in another case";
    // The line document is written as 07 crew.kml beside the logger.
    EXPECT_TRUE(QFile::exists(d.filePath(QStringLiteral("07 crew.kml"))));
    QFile icon(d.filePath(QStringLiteral("bod.png")));
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    // bod.png is written into the same folder and holds PNG data.
    EXPECT_TRUE(icon.readAll().startsWith("\x89PNG"));
}
