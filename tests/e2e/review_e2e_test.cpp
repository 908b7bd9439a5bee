// The chief judge's review list through rallydesk-cli: listed, marked,
// kept, printed, and counted by the route results.
#include "e2e/cli_run.h"
#include "scoring/scoring_route.h"
#include "support/gtest_qt.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// RED flown by three crews: crew 2 one second beyond the tolerance at TP 01,
// crew 3 without a time at TP 03.
class ReviewCli : public ::testing::Test {
protected:
    // Builds the RED route, route 1 here, with crews 1 to 3 in a fresh competition inside tmp and
    // saves it, so each CLI run below reads the same files from disk; the scripted dialog answers
    // "Rally" when createCompetition asks for a name.
    void SetUp() override
    {
        ScriptedDialogs dialogs;
        dialogs.inputs.push_back(QStringLiteral("Rally"));
        Competition c;
        ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
        dir = c.dir;
        ScoringRoute red(c, 1);
        for (int n = 1; n <= 3; ++n) {
            red.addCrew(n, 100, false, 2 * n);
            red.flyOnTime(n);
            // Taken off 20 s late: well inside the slot, no item.
            red.passOff(n, kTakeOff1, 20);
            red.passOff(n, kTakeOff2, 20);
            // Rows count from 0 while start numbers begin at 1, so crew n is row n - 1.
            c.routeCrews(1).setComputed(n - 1, cdsE::AreaLetter(1), QStringLiteral("A"));
        }
        // Crew 2's late passage here is the item listed as "10:19:03 (+3 s)", and crew 3's entry
        // at TP 03 is the item listed as "gate not found" with "no time".
        red.passOff(2, kTP1, 3);
        red.passAt(3, kTP3, 0);
        red.settle();
        ASSERT_TRUE(saveCompetition(c, dialogs));
    }

    // Swaps each literal "DIR" word for the competition directory and leaves the other words as
    // they are; words is taken by value so it can be edited in place and returned.
    QStringList run(QStringList words) const
    {
        for (QString& w : words)
            if (w == QLatin1String("DIR"))
                w = dir;
        return words;
    }

    // The ids of the listed items, in list order.
    QStringList ids(const QString& listing) const
    {
        QStringList found;
        // mid(1) skips the header, and the tab test drops the summary such as "2 items, 2
        // unreviewed"; the id is the text before the first tab.
        for (const QString& line : listing.split(u'\n').mid(1))
            if (line.contains(u'\t'))
                found << line.section(u'\t', 0, 0);
        return found;
    }

    // Owns the temporary directory for the fixture's whole life; dir is the competition directory
    // that createCompetition made inside it.
    QTemporaryDir tmp;
    QString dir;
};

} // namespace

TEST_F(ReviewCli, ListMarkKeepPrintAndCount)
{
    const CliRun listed = cli(run({"review", "DIR", "RED"}));
    ASSERT_EQ(listed.code, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.contains(QStringLiteral("\t2 Crew 2\tTP 01\tpassage\t10:19:03 (+3 s)\tunreviewed\n")))
        << listed.out.toStdString();
    EXPECT_TRUE(listed.out.contains(QStringLiteral("\t3 Crew 3\tTP 03\tgate not found\tno time\tunreviewed\n")));
    EXPECT_TRUE(listed.out.endsWith(QStringLiteral("2 items, 2 unreviewed\n")));
    const QStringList items = ids(listed.out);
    ASSERT_EQ(items.size(), 2);

    // The official results wait for the marks unless forced.
    const CliRun refused = cli(run({"results", "route", "DIR", "RED", "--official"}));
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE((refused.err + refused.out).contains(QStringLiteral("2 review items of the RED route are unreviewed")));

    // One unknown id fails the whole command with exit 1, so items[0] is still unreviewed and can
    // be confirmed further down.
    const CliRun unknown = cli(run({"review", "DIR", "RED", "--confirm", items[0], "nope9"}));
    EXPECT_EQ(unknown.code, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("no review item nope9; nothing was marked")));
    // Overruling without --note is refused with exit 2, a different code from the exit 1 of an
    // unknown id.
    const CliRun noNote = cli(run({"review", "DIR", "RED", "--overrule", items[1]}));
    EXPECT_EQ(noNote.code, 2);

    const CliRun confirmed = cli(run({"review", "DIR", "RED", "--confirm", items[0]}));
    ASSERT_EQ(confirmed.code, 0) << confirmed.err.toStdString();
    const CliRun overruled =
        cli(run({"review", "DIR", "RED", "--overrule", items[1].toUpper(), "--note", "Gate seen on the photo"}));
    ASSERT_EQ(overruled.code, 0) << overruled.err.toStdString();
    EXPECT_EQ(overruled.out, QStringLiteral("1 item overruled; 0 of the RED route unreviewed.\n"));

    const CliRun again = cli(run({"review", "DIR", "RED"}));
    EXPECT_EQ(ids(again.out), items) << "the same ids on every run";
    EXPECT_TRUE(again.out.contains(QStringLiteral("\tconfirmed\n")));
    EXPECT_TRUE(again.out.contains(QStringLiteral("\toverruled: Gate seen on the photo\n")));
    EXPECT_TRUE(again.out.endsWith(QStringLiteral("2 items, 0 unreviewed\n")));

    const QString pdf = tmp.filePath(QStringLiteral("review.pdf"));
    const CliRun sheet = cli(run({"report", "review", "DIR", "RED", "--pdf", pdf}));
    ASSERT_EQ(sheet.code, 0) << sheet.err.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));

    // With both items marked, the official results go through without forcing.
    const CliRun official = cli(run({"results", "route", "DIR", "RED", "--official"}));
    EXPECT_EQ(official.code, 0) << official.err.toStdString();
}
