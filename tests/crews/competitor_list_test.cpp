/*
 * Tests the competitor-list report against a competition seeded with four crews, one of which has
 * a TAS of 0. Each ordering is built through printedCompetitorList, and the prepared document's
 * field texts, band geometry and signatures are checked. The test also checks the starting numbers
 * that the list writes back into the crews table. The crews table's revision counter shows that
 * repeating a list, or preparing the read-only competitorList, writes nothing. The PDF test
 * exports once to a writable path and once into a directory that does not exist.
 */
#include "gui_app.h"

#include "reports/tables/competitor_list.h"
#include "workflows/crew_workflows.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;
using namespace rd::reports;

namespace {

// The registration is made from the first three letters of the name, upper-cased, so "Zeman" gets
// "OK-ZEM". pvr goes into PVR, the TAS, where 0 marks a crew that is entered but does not fly.
void addCrew(Competition& c, const QString& name, const QString& team, int pvr)
{
    CrewRecord r;
    r.Jmeno = name;
    r.AK = team;
    r.Typ = "C-152";
    r.Imatr = "OK-" + name.left(3).toUpper();
    r.PVR = pvr;
    c.jm.assignComputed(c.jm.insertComputedRow(), r);
}

// The title and director hold non-ASCII letters, so the director's signature text also checks that
// UTF-8 survives into the document.
void fourCrews(Competition& c)
{
    c.settings.GNazev = QString::fromUtf8("Rally Flying Cup – Jaroměř");
    c.settings.GDirector = QString::fromUtf8("Květa Šťastná");
    addCrew(c, "Zeman", "B-team", 100);
    addCrew(c, "Adam", "A-team", 0); // entered, not flying
    addCrew(c, QString::fromUtf8("Bureš"), "C-team", 90);
    addCrew(c, QString::fromUtf8("Černý"), "A-team", 120);
}

} // namespace

TEST(CompetitorList, ListsFlyingCrewsNumberedInTheChosenOrder)
{
    // Adam (TAS 0) is absent from every list. None keeps insertion order, TAS runs 120, 100, 90
    // downward, and Team runs A, B, C. The last two happen to give the same names here.
    struct Case {
        CompetitorOrder order;
        QStringList names;
    } cases[] = {
        {CompetitorOrder::None, {"Zeman", QString::fromUtf8("Bureš"), QString::fromUtf8("Černý")}},
        {CompetitorOrder::TAS, {QString::fromUtf8("Černý"), "Zeman", QString::fromUtf8("Bureš")}},
        {CompetitorOrder::Team, {QString::fromUtf8("Černý"), "Zeman", QString::fromUtf8("Bureš")}},
    };
    for (const Case& c : cases) {
        Competition competition;
        fourCrews(competition);
        ScriptedDialogs dialogs;
        PreparedReport list = printedCompetitorList(competition, dialogs, c.order);
        const Document doc = list.report.prepare();
        EXPECT_EQ(doc.textsOf("frJmeno"), c.names);
        // Numbers are counted over the listed crews only, so three crews get 1 to 3 whatever order
        // they are listed in.
        EXPECT_EQ(doc.textsOf("frPocetZav"), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(doc.textsOf("frNazReportu"), QStringList{"Competitor's list"});
        // the numbers are kept in the competitors table
        for (const CrewRecord& crew : competition.jm.rows())
            EXPECT_EQ(crew.PocetZav, c.names.indexOf(crew.Jmeno) + 1) << crew.Jmeno.toStdString();
        // the same list again writes nothing, and the report alone only reads
        const quint64 revision = competition.jm.revision();
        // The printed list is rebuilt with the same order, so the numbers it would write are
        // already in place. The const competitorList takes no dialogs and only reads.
        printedCompetitorList(competition, dialogs, c.order).report.prepare();
        competitorList(std::as_const(competition), CompetitorOrder::Name).report.prepare();
        EXPECT_EQ(competition.jm.revision(), revision);
        // no judge named: no judge line; the director signs
        EXPECT_FALSE(doc.pages[0].has("frJmJudge") || doc.pages[0].has("frMemoPodtrzitko"));
        EXPECT_EQ(doc.textsOf("frJmDirector"), QStringList{QString::fromUtf8("Květa Šťastná")});
    }
}

// 41 flying crews and 3 spares. The band height depends on how many crews are listed: 41 listed
// gives 33 and a field top of 7, while all 44 gives 32 and a top of 8.
TEST(CompetitorList, BandHeightCountsOnlyListedCrewsAndTheQuickListShowsAll)
{
    Competition competition;
    for (int i = 0; i < 41; ++i)
        addCrew(competition, QStringLiteral("Crew %1").arg(i, 2, 10, QLatin1Char('0')), "T", 90);
    for (int i = 0; i < 3; ++i)
        addCrew(competition, QStringLiteral("Spare %1").arg(i), "T", 0);

    ScriptedDialogs dialogs;
    PreparedReport list = printedCompetitorList(competition, dialogs, CompetitorOrder::Name);
    EXPECT_EQ(list.report.layout().band("MasterData1")->height, 33);
    EXPECT_EQ(list.report.layout().object("frJmeno")->rect.top(), 7);
    EXPECT_EQ(list.report.prepare().textsOf("frJmeno").size(), 41);

    // The trailing true lists every crew, spares included, so 44 numbers appear and the last spare
    // comes last in insertion order.
    PreparedReport all = printedCompetitorList(competition, dialogs, CompetitorOrder::None, true);
    EXPECT_EQ(all.report.layout().band("MasterData1")->height, 32);
    EXPECT_EQ(all.report.layout().object("frPVR")->rect.top(), 8);
    const Document doc = all.report.prepare();
    EXPECT_EQ(doc.textsOf("frPocetZav").size(), 44);
    EXPECT_EQ(doc.textsOf("frJmeno").last(), "Spare 2");
}

TEST(CompetitorList, PdfGoesToTheFileOrAClearMessageWithTheTableUntouched)
{
    // The PDF writer needs a GUI application object, which the other two tests do not.
    ensureGuiApp();
    Competition competition;
    fourCrews(competition);
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // An empty message means the file was written. More than 1000 bytes shows it holds a real
    // page.
    EXPECT_EQ(competitorListPdf(competition, dialogs, CompetitorOrder::Name, dir.filePath("list.pdf")), QString());
    EXPECT_GT(QFile(dir.filePath("list.pdf")).size(), 1000);

    // The directory "missing" is never created, so saving fails and the message names the file.
    const QString message =
        competitorListPdf(competition, dialogs, CompetitorOrder::Name, dir.filePath("missing/list.pdf"));
    EXPECT_TRUE(message.contains("list.pdf cannot be saved")) << message.toStdString();
    // The failed export leaves the table as it was: four rows, with Adam still second in insertion
    // order, not sorted by name.
    EXPECT_EQ(competition.jm.rowCount(), 4);
    EXPECT_EQ(competition.jm[1].Jmeno, "Adam");
}
