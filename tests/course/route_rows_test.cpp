// Landing rows and the route check.
#include "course/landing_rows.h"
#include "course/route_check.h"

#include "course_rows.h"
#include "support/gtest_qt.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Copies a route's rows in the order courseRowsOf gives.
std::vector<CourseRecord> rowsOf(const Competition& c, int route)
{
    std::vector<CourseRecord> rows;
    for (int row : c.courseRowsOf(route))
        rows.push_back(c.trat[row]);
    return rows;
}

} // namespace

TEST(LandingRows, TwoLandingsAfterTheFpReplaceTheOldOnes)
{
    Competition c;
    addSmallRoute(c, 2);
    addSmallRoute(c, 1); // another route is left alone
    ScriptedDialogs dialogs;
    // Running twice shows that old landing rows are replaced and not added again. No message is
    // shown because the route is complete.
    for (int pass = 0; pass < 2; ++pass)
        completeLandingRows(c, 2, dialogs);
    EXPECT_TRUE(dialogs.messages.empty());

    const auto rows = rowsOf(c, 2);
    // This is the small route's seven rows plus the two landing rows. Each landing row is compared
    // with the T/O seven places before it.
    ASSERT_EQ(rows.size(), 9u);
    for (int i : {7, 8}) {
        const CourseRecord& lnd = rows[std::size_t(i)];
        const CourseRecord& takeOff = rows[std::size_t(i - 7)];
        EXPECT_EQ(lnd.CisMi, 8);
        EXPECT_EQ(lnd.CisUs, 5) << "FP leg + 1";
        EXPECT_EQ(lnd.Misto, QStringLiteral("LND"));
        EXPECT_DOUBLE_EQ(lnd.Latit, takeOff.Latit + 2);
        EXPECT_DOUBLE_EQ(lnd.Long, takeOff.Long + 2);
        EXPECT_EQ(lnd.ZadanaVyskaMax, 99999);
        EXPECT_TRUE(lnd.MerenyCP);
        EXPECT_FALSE(lnd.TaG);
    }
    // Route 1 keeps its seven rows, and no course import is left open afterwards.
    EXPECT_EQ(rowsOf(c, 1).size(), 7u);
    EXPECT_FALSE(c.importingCourse());
}

TEST(LandingRows, NoLandingsWithoutFpOrTakeOffPosition)
{
    struct Case {
        const char* what;
        std::function<void(Competition&)> spoil;
        QStringList messages;
        std::size_t rows;
    };
    // The landing rows are withheld in three situations. A last row that is not the FP gives a
    // message and leaves six rows. A first T/O at latitude 0, or a second row that is not a T/O,
    // withholds the landing rows silently with seven rows left. In every case, the LND row added
    // below has gone.
    const Case cases[] = {
        {"last point a TP",
         [](Competition& c) { c.trat.deleteRow(c.trat.rowCount() - 1); },
         {QStringLiteral("The last point entered must be FP.")},
         6},
        {"first T/O at latitude 0", [](Competition& c) { c.trat.setComputed(0, cdsTrat::Latit, 0.0); }, {}, 7},
        {"second row no T/O",
         [](Competition& c) {
             c.trat.setComputed(1, cdsTrat::CisMi, 2);
             c.trat.setComputed(1, cdsTrat::CisUs, 0);
         },
         {},
         7},
    };
    for (const Case& k : cases) {
        Competition c;
        addSmallRoute(c, 1);
        k.spoil(c);
        // Old landing rows go in any case.
        addRoute(c, 1, {{8, 9, "LND", 52, 17}});
        ScriptedDialogs dialogs;
        completeLandingRows(c, 1, dialogs);
        EXPECT_EQ(dialogs.texts(), k.messages) << k.what;
        EXPECT_EQ(rowsOf(c, 1).size(), k.rows) << k.what;
    }

    Competition small;
    // Three rows plus an LND make four rows. A route this short is left untouched, including its
    // old landing row.
    addRoute(small, 1, {{1, 0, "T/O", 50, 15}, {1, 0, "T/O", 50, 15}, {2, 0, "SP", 50, 15}, {8, 1, "LND", 52, 17}});
    ScriptedDialogs dialogs;
    completeLandingRows(small, 1, dialogs);
    EXPECT_EQ(small.trat.rowCount(), 4) << "a route of 4 rows is left as it is";
}

TEST(RouteCheck, RulesInTheirOrder)
{
    struct Case {
        const char* what;
        std::function<void(Competition&)> change;
        const char* failure;
    };
    // The small route has seven rows. Thirty added TPs make 37, which passes, and thirty-one make
    // 38, which fails. Each added TP is 0.01 degree further north, so none repeats its neighbour.
    const Case cases[] = {
        {"valid", [](Competition&) {}, ""},
        {"37 rows",
         [](Competition& c) {
             for (int i = 0; i < 30; ++i)
                 addRoute(c, 3, {{4, 4, "TP", 50 + i / 100.0, 15}});
         },
         ""},
        {"38 rows",
         [](Competition& c) {
             for (int i = 0; i < 31; ++i)
                 addRoute(c, 3, {{4, 4, "TP", 50 + i / 100.0, 15}});
         },
         "Too many inserted points!"},
        {"4 rows",
         [](Competition& c) {
             while (c.trat.rowCount() > 4)
                 c.trat.deleteRow(c.trat.rowCount() - 1);
         },
         "Insufficient route data!"},
        {"no first T/O", [](Competition& c) { c.trat.setComputed(0, cdsTrat::CisMi, 2); }, "T/O missing!"},
        {"no second T/O",
         [](Competition& c) {
             c.trat.setComputed(1, cdsTrat::CisMi, 2);
             c.trat.setComputed(1, cdsTrat::CisUs, 0);
         },
         "T/O missing!"},
        {"third row a TP", [](Competition& c) { c.trat.setComputed(2, cdsTrat::CisMi, 4); }, "SP missing!"},
        {"fourth row the FP", [](Competition& c) { c.trat.setComputed(3, cdsTrat::CisMi, 5); }, "TP missing!"},
        // The evaluator drops the first of two points at one position.
        {"both T/O at one position",
         [](Competition& c) {
             // This puts the second T/O exactly on the first.
             c.trat.setComputed(1, cdsTrat::Latit, 50.2531);
             c.trat.setComputed(1, cdsTrat::Long, 15.8452);
         },
         "Row 1 (T/O, leg 0) and row 2 (T/O, leg 0) lie at one position (50.253100, 15.845200): a point may not "
         "follow itself.\nGive the second T/O the position of the other end of the take-off gate."},
        {"a TP repeated, to the sixth decimal",
         [](Competition& c) {
             // Row 5 differs from row 4 only beyond the sixth decimal, so the two are taken as one
             // position.
             c.trat.setComputed(4, cdsTrat::Latit, 50.43280004);
             c.trat.setComputed(4, cdsTrat::Long, 15.9476);
         },
         "Row 4 (TP 01, leg 1) and row 5 (TP 02, leg 2) lie at one position (50.432800, 15.947600): a point may "
         "not follow itself.\nMove one of them to its own position or delete the repeated row."},
        {"one position again later, not in a row",
         [](Competition& c) {
             // A position that returns after other points in between is allowed. Only a point that
             // directly follows an identical one fails.
             c.trat.setComputed(4, cdsTrat::Latit, 50.3015);
             c.trat.setComputed(4, cdsTrat::Long, 15.9038);
         },
         ""},
    };
    for (const Case& k : cases) {
        Competition c;
        c.settings.GCisEt = 3;
        addSmallRoute(c, 3);
        k.change(c);
        ScriptedDialogs dialogs;
        const bool valid = checkRoute(c, 3, dialogs);
        EXPECT_EQ(valid, *k.failure == 0) << k.what;
        if (*k.failure) {
            // The expected message is wrapped in the route's name, BLUE for route 3, and ends by
            // saying the route will not be calculated.
            EXPECT_EQ(dialogs.texts(),
                      QStringList{QStringLiteral("The route BLUE\n\n%1\n\nThe route will not be calculated.")
                                      .arg(QString::fromUtf8(k.failure))})
                << k.what;
        }
    }
}
