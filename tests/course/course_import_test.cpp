/*
 * Tests course import from text or bytes through to the rows stored in a Competition.
 * parseCourseText and parseCourseFile return a ParsedCourse whose error names the first failing
 * check, and whose rows stay empty when it fails. appendCourseRows adds parsed rows to the trat
 * table and raises the stale flags of their routes. storeCourseRows also runs the route check and
 * returns its refusal instead of showing it. Each test builds its own Competition and
 * ScriptedDialogs, so state is shared only inside a test that reuses one on purpose.
 */
#include "course/course_import.h"

#include "common/codepage.h"
#include "support/gtest_qt.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Reads a fixture from the RALLYDESK_FIXTURES directory. A failed open is only an EXPECT, because
// gtest's ASSERT macros need a function returning void; the calling test then goes on with
// whatever readAll gives.
QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(RALLYDESK_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

} // namespace

TEST(CourseImport, FirstFailingCheckNamesItsLineFieldAndForm)
{
    const QString commas = QStringLiteral("a course record has 6 to 16 fields, each followed by a comma, the last one "
                                          "too (fields 7–16 may be empty or left out).");
    const QString latitude =
        QStringLiteral("expected decimal degrees with a point, -85 to 85 (south negative), e.g. 50.123456.");
    const QString longitude = QStringLiteral(
        "expected decimal degrees with a point, -179.999999 to 179.999999 (west negative), e.g. 15.123456.");
    const QString flag = QStringLiteral("expected one letter, Y or T for yes, N or F for no; empty or _ for yes.");
    // Each case pairs an input with the whole expected error. Read in order, the cases show the
    // checks: comma counts of every line first, then a line's first character, then fields 1 to 16
    // from left to right. A text with no record at all comes last.
    const struct {
        const char* text;
        QString message;
    } cases[] = {
        {"1,0,1,T/O,50.1,15.1,\n1,0,1,T/O,50.1,15.1", "line 2: 5 commas; " + commas},
        {"1,0,2,SP,50.3,15.9,,,,,,,,,,,,", "line 1: 17 commas; " + commas},
        // The comma counts of the whole file are checked before any field.
        {"9,0,2,SP,50.3,15.9,\n1,0,2,SP,50.3,15.9", "line 2: 5 commas; " + commas},
        {"1,0,2,SP,50.3,15.9,\n\n1,0,2,SP,50.3,15.9,", "line 2 is empty: remove it; " + commas},
        {",1,0,2,SP,50.3,15.9",
         "line 1 begins with a comma; a record begins with its route, 1 (RED), 2 (GREEN), 3 (BLUE) or 4 (YELLOW)."},
        {" 1,0,2,SP,50.3,15.9,", "line 1 begins with a space; a record begins with its route, 1 (RED), 2 (GREEN), "
                                "3 (BLUE) or 4 (YELLOW)."},
        {".1,0,2,SP,50.3,15.9,", "line 1 begins with a dot; a record begins with its route, 1 (RED), 2 (GREEN), "
                                "3 (BLUE) or 4 (YELLOW)."},
        {"5,0,2,SP,50.3,15.9,", "line 1, field 1 (route): \"5\"; expected 1 (RED), 2 (GREEN), 3 (BLUE) or 4 (YELLOW)."},
        {"1,21,4,TP,50.3,15.9,", "line 1, field 2 (leg number): \"21\"; expected a whole number 0–20."},
        {"1,,4,TP,50.3,15.9,", "line 1, field 2 (leg number): empty; expected a whole number 0–20."},
        {"1,1,9,TP,50.3,15.9,",
         "line 1, field 3 (place type): \"9\"; expected 1 T/O, 2 SP, 3, 4 TP, 5 FP, 6 iFP, 7 iSP or 8 LND."},
        {"1,1,4,TP,N50,15.9,", "line 1, field 5 (latitude): \"N50\"; " + latitude},
        {"1,1,4,TP,85.5,15.9,", "line 1, field 5 (latitude): \"85.5\"; " + latitude},
        {"1,1,4,TP,50.3,,", "line 1, field 6 (longitude): empty; " + longitude},
        {"1,1,4,TP,50.3,180,", "line 1, field 6 (longitude): \"180\"; " + longitude},
        {"1,1,4,TP,50.3,15.9,1.5,",
         "line 1, field 7 (TP altitude): \"1.5\"; expected whole feet up to 10000; empty or _ for 0."},
        {"1,1,4,TP,50.3,15.9,10001,",
         "line 1, field 7 (TP altitude): \"10001\"; expected whole feet up to 10000; empty or _ for 0."},
        {"1,1,4,TP,50.3,15.9,0,12000,",
         "line 1, field 8 (minimum altitude): \"12000\"; expected whole feet up to 10000; empty or _ for 0."},
        {"1,1,4,TP,50.3,15.9,0,0,100000,", "line 1, field 9 (maximum altitude): \"100000\"; expected whole feet up "
                                           "to 99999; empty or _ for 99999 (no limit)."},
        {"1,1,4,TP,50.3,15.9,0,0,0,361,",
         "line 1, field 10 (gate azimuth): \"361\"; expected whole degrees 0–360; empty or _ for 0."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,99.5,", "line 1, field 11 (distance from map): \"99.5\"; expected nautical "
                                             "miles with a point, up to 99; empty or _ for 0 (none)."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,12,", "line 1, field 12 (leg type): \"12\"; expected one character: 0 "
                                             "straight, 1 arc clockwise, 2 arc anticlockwise; empty or _ for 0."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,1,-91,15,", "line 1, field 13 (arc centre latitude): \"-91\"; expected "
                                                   "decimal degrees with a point, -90 to 90; empty or _ for 0."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,1,50,e,",
         "line 1, field 14 (arc centre longitude): \"e\"; expected decimal degrees with a point, -179.999999 to "
         "179.999999; empty or _ for 0."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,1,50,15,YY,", "line 1, field 15 (time check): \"YY\"; " + flag},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,1,50,15,Y,no,", "line 1, field 16 (valid): \"no\"; " + flag},
        {"", "The file holds no data record."},
    };
    // Any error must leave rows empty, so a caller never receives part of a file.
    for (const auto& c : cases) {
        const ParsedCourse parsed = parseCourseText(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.error, c.message) << c.text;
        EXPECT_TRUE(parsed.rows.empty()) << c.text;
    }
}

TEST(CourseImport, OptionalFieldsTakeTheirDefaults)
{
    // The second line has text after its sixteenth comma, which must be dropped rather than
    // refused. The third line has single unknown characters in the leg-type and flag fields.
    const ParsedCourse parsed = parseCourseText(QStringLiteral(
        "2,3,4,Valašské Meziříčí,49.1234567,-15.9,_,,,\r\n"
        "3,4,4,TP 04,49.5,15.5,500,1000,3000,45,12.3456789,2,49.4,15.4,n,F,ignored after the last comma\r\n"
        "4,5,4,LONG1,49.5,15.5,,,,,,x,,,q,y,\r\n"));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.rows.size(), 3u);

    const CourseRecord& a = parsed.rows[0];
    EXPECT_EQ(a.CisEt, 2);
    EXPECT_EQ(a.CisUs, 3);
    // Place names keep their first five characters, counted as characters rather than bytes, so
    // "Valašské Meziříčí" becomes "Valaš".
    EXPECT_EQ(a.Misto, QStringLiteral("Valaš"));
    // Coordinates are rounded to six decimals: 49.1234567 is stored as 49.123457.
    EXPECT_DOUBLE_EQ(a.Latit, 49.123457);
    EXPECT_EQ(a.VyskaTP, 0);
    EXPECT_EQ(a.ZadanaVyskaMin, 0);
    // An empty maximum altitude means no limit, 99999. The other empty numeric fields become 0,
    // and the empty flags become true.
    EXPECT_EQ(a.ZadanaVyskaMax, 99999);
    EXPECT_EQ(a.AzimBr, 0);
    EXPECT_EQ(a.CircInt, 0);
    EXPECT_TRUE(a.MerenyCP);
    EXPECT_TRUE(a.Pl);
    EXPECT_FALSE(a.TaG);

    const CourseRecord& b = parsed.rows[1];
    EXPECT_EQ(b.Misto, QStringLiteral("TP 04"));
    EXPECT_EQ(b.VyskaTP, 500);
    EXPECT_EQ(b.ZadanaVyskaMin, 1000);
    EXPECT_EQ(b.ZadanaVyskaMax, 3000);
    EXPECT_EQ(b.AzimBr, 45);
    // Map distances are rounded like coordinates: 12.3456789 becomes 12.345679.
    EXPECT_DOUBLE_EQ(b.DelkaUsMap, 12.345679);
    EXPECT_EQ(b.CircInt, 2);
    EXPECT_DOUBLE_EQ(b.LatitKruz, 49.4);
    // Both lowercase n and uppercase F read as no.
    EXPECT_FALSE(b.MerenyCP);
    EXPECT_FALSE(b.Pl);

    // An unknown single character is leg type 0 and a false flag.
    const CourseRecord& c = parsed.rows[2];
    EXPECT_EQ(c.CircInt, 0);
    EXPECT_FALSE(c.MerenyCP);
    EXPECT_TRUE(c.Pl);
}

// The same course must give equal names and latitudes from UTF-8, UTF-8 with a leading byte-order
// mark, Windows-1250 and lone-CR line ends. parseCourseFile has to sort out both the encoding and
// the line ends from the bytes alone.
TEST(CourseImport, Windows1250AndUtf8FilesGiveTheSameRows)
{
    const QByteArray utf8 = fixture("czech-utf8.txt");
    const QByteArray withMark = QByteArray("\xEF\xBB\xBF") + utf8;
    const QByteArray cp1250 = fixture("czech-cp1250.txt");
    // The two fixtures must differ, otherwise the comparison would prove nothing about decoding
    // Windows-1250.
    ASSERT_NE(utf8, cp1250);
    // Old editors end lines with a lone CR.
    QByteArray crOnly = utf8;
    // Order matters here. CRLF pairs become single CRs first, so turning the remaining LFs into
    // CRs cannot produce doubled CRs, which would read as empty lines.
    crOnly.replace("\r\n", "\r").replace('\n', '\r');

    const ParsedCourse fromUtf8 = parseCourseFile(utf8);
    ASSERT_TRUE(fromUtf8.ok()) << fromUtf8.error;
    for (const QByteArray& bytes : {withMark, cp1250, crOnly}) {
        const ParsedCourse other = parseCourseFile(bytes);
        ASSERT_TRUE(other.ok()) << other.error;
        ASSERT_EQ(other.rows.size(), fromUtf8.rows.size());
        for (std::size_t i = 0; i < other.rows.size(); ++i) {
            EXPECT_EQ(other.rows[i].Misto, fromUtf8.rows[i].Misto);
            EXPECT_EQ(other.rows[i].Latit, fromUtf8.rows[i].Latit);
        }
    }
    // Anchors the comparison to a known decoded name. Otherwise all four inputs being decoded
    // wrongly in the same way would still pass.
    EXPECT_EQ(fromUtf8.rows[3].Misto, QStringLiteral("Hořic"));
}

TEST(CourseImport, Utf16FileIsRefusedAsSuch)
{
    const QString text = QString::fromUtf8(fixture("czech-utf8.txt"));
    // Copies the string's UTF-16 code units as raw bytes, two per unit, in host byte order.
    const QByteArray little(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray big;
    // Swaps each pair of bytes to get the opposite byte order.
    for (int i = 0; i + 1 < little.size(); i += 2)
        big += little.at(i + 1), big += little.at(i);
    // Three inputs: each byte order behind its own byte-order mark, and the unmarked bytes. The
    // unmarked bytes must also be recognised as UTF-16 and not read as 8-bit text.
    for (const QByteArray& bytes : {QByteArray("\xFF\xFE") + little, QByteArray("\xFE\xFF") + big, little}) {
        const ParsedCourse parsed = parseCourseFile(bytes);
        EXPECT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error, kUtf16CourseFile);
    }
}

TEST(CourseImport, AppendsToTheTableAndRaisesTheRouteFlags)
{
    Competition c;
    // The route setting is 1, yet the stored rows must keep routes 2 and 3 from the file.
    c.settings.GCisEt = 1;
    const ParsedCourse parsed =
        parseCourseText(QStringLiteral("2,0,1,T/O,50.1,15.1,\n3,1,4,TP 01,50.2,15.2,0,0,0,0,3.5,"));
    ASSERT_TRUE(parsed.ok());
    ScriptedDialogs dialogs;
    for (int pass = 1; pass <= 2; ++pass) {
        // An empty return means the rows were appended; nothing guards against the same rows being
        // appended twice.
        EXPECT_TRUE(appendCourseRows(c, parsed.rows, dialogs).isEmpty());
        EXPECT_EQ(c.trat.rowCount(), 2 * pass) << "importing again doubles the rows";
    }
    EXPECT_EQ(c.trat[1].CisEt, 3) << "the file's route is kept";
    EXPECT_DOUBLE_EQ(c.trat[1].DelkaUsOK, 3.5) << "the map distance wins";
    // Only routes that appear in the appended rows get their stale flag raised.
    EXPECT_TRUE(c.isStale(Stale::Course, 2));
    EXPECT_TRUE(c.isStale(Stale::Course, 3));
    EXPECT_FALSE(c.isStale(Stale::Course, 4));
    // No importing state may remain once appending returns.
    EXPECT_FALSE(c.importingCourse());
}

TEST(CourseImport, RefusedRowPutsTableAndFlagsBack)
{
    Competition c;
    c.trat.insertComputedRow();
    // Records are built directly, bypassing the parser's ranges, so only the table's own checks
    // can refuse them.
    std::vector<CourseRecord> rows(2);
    rows[0].CisEt = 2;
    rows[1].CisEt = 2;
    rows[1].Latit = 89; // only the table's range catches it here
    ScriptedDialogs dialogs;
    // The first row is valid and gets in before the second is refused. The refusal must take it
    // out again and leave route 2's stale flag down.
    EXPECT_FALSE(appendCourseRows(c, rows, dialogs).isEmpty());
    EXPECT_EQ(c.trat.rowCount(), 1);
    EXPECT_FALSE(c.isStale(Stale::Course, 2));
}

namespace {

// A RED route that passes the route check: two T/O rows, SP, one TP and FP, each line ending with
// a comma.
const char* const kRedRoute = "1,0,1,T/O,50.100000,15.100000,\n1,0,1,T/O,50.101000,15.103000,\n"
                              "1,0,2,SP,50.200000,15.200000,\n1,1,4,TP 01,50.300000,15.400000,\n"
                              "1,2,5,FP,50.150000,15.050000,\n";

// Parses text that must be valid and passes its rows to storeCourseRows, returning the refusal
// text. The dialogs must stay unused because storeCourseRows reports only through its return
// value.
QString store(Competition& c, const QString& text)
{
    const ParsedCourse parsed = parseCourseText(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
    ScriptedDialogs dialogs;
    const QString refusal = storeCourseRows(c, parsed.rows, dialogs);
    EXPECT_TRUE(dialogs.messages.empty()) << "the refusal is returned, not shown";
    return refusal;
}

} // namespace

TEST(CourseImport, ARouteThatFailsItsCheckStoresNothing)
{
    const QString red = QString::fromLatin1(kRedRoute);
    // The same route with every line's route number turned to 2. The first replace covers lines
    // two to five; the second covers the file's first character.
    const QString green = QString(red).replace(QStringLiteral("\n1,"), QStringLiteral("\n2,")).replace(0, 1, QStringLiteral("2"));
    struct Case {
        QString text;
        const char* refusal; // empty: stored
    } cases[] = {
        {red.section(QLatin1Char('\n'), 0, 3) + QLatin1Char('\n'),
         "The RED route (lines 1–4 of the file) does not pass the route check: The last point entered must be FP."},
        {QStringLiteral("1,0,1,T/O,50.1,15.1,\n1,0,2,SP,50.2,15.2,\n1,1,4,TP 01,50.3,15.4,\n"
                        "1,2,4,TP 02,50.4,15.4,\n1,3,5,FP,50.1,15.0,\n"),
         "The RED route (lines 1–5 of the file) does not pass the route check: T/O missing!"},
        {QStringLiteral("1,0,1,T/O,50.1,15.1,\n1,0,1,T/O,50.2,15.2,\n1,1,4,TP 01,50.3,15.4,\n"
                        "1,2,4,TP 02,50.4,15.4,\n1,3,5,FP,50.1,15.0,\n"),
         "The RED route (lines 1–5 of the file) does not pass the route check: SP missing!"},
        {QStringLiteral("1,0,1,T/O,50.1,15.1,\n1,0,2,SP,50.2,15.2,\n1,1,5,FP,50.1,15.0,\n"),
         "The RED route (lines 1–3 of the file) does not pass the route check: Insufficient route data!"},
        // One bad route of two keeps the good one out as well.
        {green + red.section(QLatin1Char('\n'), 0, 3) + QLatin1Char('\n'), "The RED route (lines 6–9"},
        {red + green, ""},
    };
    for (const Case& k : cases) {
        Competition c;
        const QString refusal = store(c, k.text);
        if (*k.refusal) {
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(k.refusal))) << refusal.toStdString();
            // Every refusal ends with the same sentence, and neither route may have its stale flag
            // raised.
            EXPECT_TRUE(refusal.endsWith(QStringLiteral("Nothing was stored.")));
            EXPECT_EQ(c.trat.rowCount(), 0) << k.text.toStdString();
            EXPECT_FALSE(c.isStale(Stale::Course, 1));
            EXPECT_FALSE(c.isStale(Stale::Course, 2));
        } else {
            EXPECT_EQ(refusal, QString());
            // Each five-line route grows to 7 rows once its landing rows are added.
            EXPECT_EQ(c.courseRowsOf(1).size(), 7u) << "landing rows made";
            EXPECT_EQ(c.courseRowsOf(2).size(), 7u);
        }
    }
}

TEST(CourseImport, AFailedImportLeavesTheRouteReadyForTheCorrectedFile)
{
    Competition c;
    const QString red = QString::fromLatin1(kRedRoute);
    // The first attempt lacks its FP and is refused. It must leave nothing behind that would make
    // the full file fail next.
    EXPECT_FALSE(store(c, red.section(QLatin1Char('\n'), 0, 3) + QLatin1Char('\n')).isEmpty());
    EXPECT_EQ(store(c, red), QString());
    ASSERT_EQ(c.courseRowsOf(1).size(), 7u);

    // The same file again would give the route four T/O rows.
    const QString again = store(c, red);
    // The refusal counts the route's rows already held, because the file's rows are checked
    // together with them.
    EXPECT_EQ(again, QStringLiteral("The RED route (lines 1–5 of the file with the 7 rows it held before) does not "
                                    "pass the route check: SP missing!\nNothing was stored."));
    EXPECT_EQ(c.courseRowsOf(1).size(), 7u);
}

TEST(CourseImport, TheManualsExampleImportsAsItsCommentsSay)
{
    QFile manual(QStringLiteral(RALLYDESK_MANUAL));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(manual.readAll());
    // The example is found by the code fence followed by its first record.
    const qsizetype start = text.indexOf(QStringLiteral("```\n1,0,1,T/O"));
    ASSERT_GE(start, 0);
    // The search starts past the opening fence, so it finds the closing one.
    const qsizetype end = text.indexOf(QStringLiteral("```"), start + 4);
    // start + 4 skips the three backticks and the newline. The length stops just before the
    // closing fence.
    const ParsedCourse parsed = parseCourseText(text.mid(start + 4, end - start - 4));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.rows.size(), 9u);
    EXPECT_EQ(parsed.rows[2].ZadanaVyskaMin, 1500);
    EXPECT_EQ(parsed.rows[2].ZadanaVyskaMax, 3000);
    EXPECT_EQ(parsed.rows[3].VyskaTP, 1200);
    EXPECT_EQ(parsed.rows[3].CircInt, 1);
    EXPECT_DOUBLE_EQ(parsed.rows[3].LongKruz, 15.3);
    EXPECT_FALSE(parsed.rows[4].MerenyCP);
    EXPECT_TRUE(parsed.rows[4].Pl);
    EXPECT_EQ(parsed.rows[5].AzimBr, 90);
    EXPECT_DOUBLE_EQ(parsed.rows[5].DelkaUsMap, 12.4);
    // Place types 6 and 7 come through unchanged.
    EXPECT_EQ(parsed.rows[6].CisMi, 6);
    EXPECT_EQ(parsed.rows[7].CisMi, 7);
    EXPECT_TRUE(parsed.rows[8].MerenyCP);
    EXPECT_FALSE(parsed.rows[8].Pl);

    Competition c;
    ScriptedDialogs dialogs;
    EXPECT_EQ(storeCourseRows(c, parsed.rows, dialogs), QString());
    // The nine parsed rows become 11 once stored with their landing rows.
    EXPECT_EQ(c.courseRowsOf(1).size(), 11u);
}
