#include "course/course_import.h"

#include "common/codepage.h"
#include "support/gtest_qt.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace rd;

namespace {

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(RALLYDESK_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

struct RejectCase {
    const char* text;
    const char* message;
};

} // namespace

TEST(CourseImport, FirstFailingCheckIsReportedWithItsRecord)
{
    const RejectCase cases[] = {
        {"1,0,1,T/O,50.1,15.1,\n1,0,1,T/O,50.1,15.1",
         "Number of Items (too many, or less than required) in data record No. 2."},
        {"1,0,2,SP,50.3,15.9,,,,,,,,,,,,", "Number of Items (too many, or less than required) in data record No. 1."},
        // The item counts of the whole file are checked before any field.
        {"9,0,2,SP,50.3,15.9,\n1,0,2,SP,50.3,15.9",
         "Number of Items (too many, or less than required) in data record No. 2."},
        {"1,0,2,SP,50.3,15.9,\n\n1,0,2,SP,50.3,15.9,",
         "Number of Items (too many, or less than required) in data record No. 2."},
        {",1,0,2,SP,50.3,15.9", "Begining of row No. 1 can not start with a \"comma\"."},
        {" 1,0,2,SP,50.3,15.9,", "Begining of row No. 1 can not start with a \"space\"."},
        {".1,0,2,SP,50.3,15.9,", "Begining of row No. 1 can not start with a \"dot\"."},
        {"5,0,2,SP,50.3,15.9,", "False input in \"Number (colour) of route\" in Data record No. 1."},
        {"x,0,2,SP,50.3,15.9,", "False input in \"Number (colour) of route\" in Data record No. 1."},
        {"1,21,4,TP,50.3,15.9,", "False input in \"Leg No.\" in Data record No. 1."},
        {"1,,4,TP,50.3,15.9,", "False input in \"Leg No.\" in Data record No. 1."},
        {"1,1,9,TP,50.3,15.9,", "False input in \"Place No.\" in Data record No. 1."},
        {"1,1,4,TP,N50,15.9,", "False input in \"Latitude\" in Data record No. 1."},
        {"1,1,4,TP,50.3,,", "False input in \"Longitude\" in Data record No. 1."},
        {"1,1,4,TP,50.3,15.9,1.5,", "False input in \"Altitude of TP\" in Data record No. 1."},
        {"1,1,4,TP,50.3,15.9,10001,", "False input in \"Altitude of TP\" in Data record No. 1(> 10000)."},
        {"1,1,4,TP,50.3,15.9,0,abc,", "False input in \"Altitude Min.\" in Data record No. 1."},
        {"1,1,4,TP,50.3,15.9,0,15001,", "False input in \"Altitude min.\" in Data record No. 1(> 15000 ft)."},
        {"1,1,4,TP,50.3,15.9,0,0,x,", "False input in \"Altitude Max.\" in Data record No. 1."},
        {"1,1,4,TP,50.3,15.9,0,0,100000,", "False input in \"Altitude max.\" in Data record No. 1(max.99999 ft)."},
        {"1,1,4,TP,50.3,15.9,0,0,0,4.5,", "False input in \"Gate azimuth\" in Data record No. 1."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,1..2,", "False input in \"Distance from map\" in Data record No. 1."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,12,", "False input in \"Leg type\" in Data record No. 1."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,1,n,", "False input in \"Arc Latitude\" in Data record No. 1."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,1,50,e,", "False input in \"Arc Longitude\" in Data record No. 1."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,1,50,15,YY,", "False input in \"Time Check?\" in Data record No. 1."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,1,50,15,Y,no,", "False input in \"Valid?\" in Data record No. 1."},
        // The course table's own ranges, narrower than the file's checks.
        {"1,1,4,TP,85.5,15.9,", "False input in \"Latitude\" in Data record No. 1 (outside -85 to 85)."},
        {"1,1,4,TP,50.3,180,",
         "False input in \"Longitude\" in Data record No. 1 (outside -179.999999 to 179.999999)."},
        {"1,1,4,TP,50.3,15.9,0,12000,", "False input in \"Altitude min.\" in Data record No. 1 (max. 10000 ft)."},
        {"1,1,4,TP,50.3,15.9,0,0,0,361,", "False input in \"Gate azimuth\" in Data record No. 1 (max. 360)."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,99.5,", "False input in \"Distance from map\" in Data record No. 1 (max. 99 NM)."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,1,-91,15,",
         "False input in \"Arc Latitude\" in Data record No. 1 (outside -90 to 90)."},
        {"1,1,4,TP,50.3,15.9,0,0,0,0,0,1,50,-181,",
         "False input in \"Arc Longitude\" in Data record No. 1 (outside -179.999999 to 179.999999)."},
        {"", "The file holds no data record."},
    };
    for (const RejectCase& c : cases) {
        const ParsedCourse parsed = parseCourseText(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.error, QString::fromUtf8(c.message)) << c.text;
        EXPECT_TRUE(parsed.rows.empty()) << c.text;
    }
    EXPECT_EQ(parseCourseText(QStringLiteral("\n")).error,
              QStringLiteral("Number of Items (too many, or less than required) in data record No. 1."));
}

TEST(CourseImport, OptionalFieldsTakeTheirDefaults)
{
    const ParsedCourse parsed = parseCourseText(QStringLiteral(
        "2,3,4,Valašské Meziříčí,49.1234567,-15.9,_,,,\r\n"
        "3,4,4,TP 04,49.5,15.5,500,1000,3000,45,12.3456789,2,49.4,15.4,n,F,ignored after the last comma\r\n"
        "4,5,4,LONG1,49.5,15.5,,,,,,x,,,q,y,\r\n"));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.rows.size(), 3u);

    const CourseRecord& a = parsed.rows[0];
    EXPECT_EQ(a.CisEt, 2);
    EXPECT_EQ(a.CisUs, 3);
    EXPECT_EQ(a.Misto, QStringLiteral("Valaš"));
    EXPECT_DOUBLE_EQ(a.Latit, 49.123457);
    EXPECT_EQ(a.VyskaTP, 0);
    EXPECT_EQ(a.ZadanaVyskaMin, 0);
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
    EXPECT_DOUBLE_EQ(b.DelkaUsMap, 12.345679);
    EXPECT_EQ(b.CircInt, 2);
    EXPECT_DOUBLE_EQ(b.LatitKruz, 49.4);
    EXPECT_FALSE(b.MerenyCP);
    EXPECT_FALSE(b.Pl);

    // An unknown single character is leg type 0 and a false flag.
    const CourseRecord& c = parsed.rows[2];
    EXPECT_EQ(c.CircInt, 0);
    EXPECT_FALSE(c.MerenyCP);
    EXPECT_TRUE(c.Pl);
}

TEST(CourseImport, Windows1250AndUtf8FilesGiveTheSameRows)
{
    const QByteArray utf8 = fixture("czech-utf8.txt");
    const QByteArray withMark = QByteArray("\xEF\xBB\xBF") + utf8;
    const QByteArray cp1250 = fixture("czech-cp1250.txt");
    ASSERT_NE(utf8, cp1250);
    // Old editors end lines with a lone CR.
    QByteArray crOnly = utf8;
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
    EXPECT_EQ(fromUtf8.rows[3].Misto, QStringLiteral("Hořic"));
}

TEST(CourseImport, Utf16FileIsRefusedAsSuch)
{
    const QString text = QString::fromUtf8(fixture("czech-utf8.txt"));
    const QByteArray little(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray big;
    for (int i = 0; i + 1 < little.size(); i += 2)
        big += little.at(i + 1), big += little.at(i);
    for (const QByteArray& bytes : {QByteArray("\xFF\xFE") + little, QByteArray("\xFE\xFF") + big, little}) {
        const ParsedCourse parsed = parseCourseFile(bytes);
        EXPECT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error, kUtf16CourseFile);
    }
}

TEST(CourseImport, AppendsToTheTableAndRaisesTheRouteFlags)
{
    Competition c;
    c.settings.GCisEt = 1;
    const ParsedCourse parsed =
        parseCourseText(QStringLiteral("2,0,1,T/O,50.1,15.1,\n3,1,4,TP 01,50.2,15.2,0,0,0,0,3.5,"));
    ASSERT_TRUE(parsed.ok());
    ScriptedDialogs dialogs;
    for (int pass = 1; pass <= 2; ++pass) {
        EXPECT_TRUE(appendCourseRows(c, parsed.rows, dialogs).isEmpty());
        EXPECT_EQ(c.trat.rowCount(), 2 * pass) << "importing again doubles the rows";
    }
    EXPECT_EQ(c.trat[1].CisEt, 3) << "the file's route is kept";
    EXPECT_DOUBLE_EQ(c.trat[1].DelkaUsOK, 3.5) << "the map distance wins";
    EXPECT_TRUE(c.isStale(Stale::Course, 2));
    EXPECT_TRUE(c.isStale(Stale::Course, 3));
    EXPECT_FALSE(c.isStale(Stale::Course, 4));
    EXPECT_FALSE(c.importingCourse());
}

TEST(CourseImport, RefusedRowPutsTableAndFlagsBack)
{
    Competition c;
    c.trat.insertComputedRow();
    std::vector<CourseRecord> rows(2);
    rows[0].CisEt = 2;
    rows[1].CisEt = 2;
    rows[1].Latit = 89; // only the table's range catches it here
    ScriptedDialogs dialogs;
    EXPECT_FALSE(appendCourseRows(c, rows, dialogs).isEmpty());
    EXPECT_EQ(c.trat.rowCount(), 1);
    EXPECT_FALSE(c.isStale(Stale::Course, 2));
}
