// Result lists as CSV and HTML: what a spreadsheet and a browser get.
#include "publishing/csv_writer.h"
#include "publishing/html_writer.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace rd::publishing;

namespace {

ResultSheet sheetOf(std::vector<QStringList> rows)
{
    ResultSheet sheet;
    // Names carry <, >, & and quotes so the HTML test can check each is escaped.
    sheet.competition = QStringLiteral("Rally <Cup> & \"Friends\"");
    sheet.placeAndDate = QStringLiteral("Brno, 1 June");
    sheet.title = QStringLiteral("Official results individuals.");
    sheet.headings = {QStringLiteral("Place"), QStringLiteral("Name"), QStringLiteral("Total")};
    sheet.rows = std::move(rows);
    sheet.officials = {{QStringLiteral("chief judge"), QStringLiteral("Jiří <Čermák>")}};
    sheet.program = QStringLiteral("RallyDesk");
    return sheet;
}

} // namespace

TEST(ResultCsv, FieldsAreQuotedAsRfc4180AndFormulasAreDisarmed)
{
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"Novák", "Novák"},
        {"Novák, Jan", "\"Novák, Jan\""},
        {"Jan \"Honza\" Novák", "\"Jan \"\"Honza\"\" Novák\""},
        {"two\nlines", "\"two\nlines\""},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+420 123", "'+420 123"},
        {"-Team-", "'-Team-"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"-12", "-12"},
        {"1034", "1034"},
        {"", ""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(k.text)), QString::fromUtf8(k.written)) << k.text;
}

TEST(ResultCsv, OneHeaderRowThenTheRowsBehindAByteOrderMarkWithTheChosenSeparator)
{
    // The second row's "=1+1;x" needs the apostrophe in every format and quoting only when ';' is
    // the separator.
    const ResultSheet sheet = sheetOf({{"1", "Černý, Petr", "120"}, {"", "=1+1;x", ""}});
    const struct {
        CsvFormat format;
        const char* written;
    } cases[] = {
        {{}, "\xEF\xBB\xBFPlace,Name,Total\r\n1,\"Černý, Petr\",120\r\n,'=1+1;x,\r\n"},
        {{u';'}, "\xEF\xBB\xBFPlace;Name;Total\r\n1;Černý, Petr;120\r\n;\"'=1+1;x\";\r\n"},
        {{u',', false}, "Place,Name,Total\r\n1,\"Černý, Petr\",120\r\n,'=1+1;x,\r\n"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(csvOf(sheet, k.format), QByteArray(k.written)) << k.written;
    // Separator names match regardless of case; an unknown name gives no separator.
    EXPECT_EQ(csvSeparatorNamed(QStringLiteral("Semicolon")), QChar(u';'));
    EXPECT_EQ(csvSeparatorNamed(QStringLiteral("comma")), QChar(u','));
    EXPECT_FALSE(csvSeparatorNamed(QStringLiteral("tab")));
}

TEST(ResultHtml, OneSelfContainedPageWithEveryTextEscaped)
{
    const QString html = QString::fromUtf8(htmlOf(sheetOf({{"1", "<script>alert('x')</script>", "120"}})));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("name=\"viewport\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>Rally &lt;Cup&gt; &amp; &quot;Friends&quot;</h1>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));
    EXPECT_TRUE(html.contains(QStringLiteral("<li>chief judge: Jiří &lt;Čermák&gt;</li>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=\"n\" data-label=\"Total\">120</td>")));
    // Nothing is fetched from elsewhere.
    static const QRegularExpression outside(QStringLiteral(R"((src|href)\s*=|@import|url\()"));
    EXPECT_FALSE(outside.match(html).hasMatch());
    // Every opened table row must be closed.
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), html.count(QStringLiteral("</tr>")));
}
