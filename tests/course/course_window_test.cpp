#include "course/windows/course_window.h"

#include "course_rows.h"
#include "models/table_model.h"
#include "support/gtest_qt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rd;

namespace {

class CourseWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "course_window_tests";
        static char* argv[] = {name, nullptr};
        if (!qApp)
            new QApplication(argc, argv);
    }

    void SetUp() override
    {
        c.dir = tmp.path() + QLatin1Char('/');
        addSmallRoute(c, 1);
        c.settings.GCisEt = 1;
    }

    CourseContext context() { return {c, dialogs, EvaluatorProgram{}, state}; }

    QTemporaryDir tmp;
    Competition c;
    ScriptedDialogs dialogs;
    CourseState state;
    WindowGeometry geometry;
};

} // namespace

TEST_F(CourseWindowTest, NewTpIsNamedFromItsLegAndTheCursorMovesOn)
{
    CourseContext ctx = context();
    CourseWindow window(ctx, geometry, CourseWindow::Page::Coordinates);
    window.insertRow();
    const int gridRow = window.grid()->currentIndex().row();
    TableModel* model = window.model();
    ASSERT_TRUE(model->setData(model->index(gridRow, 0), 7, Qt::EditRole));
    ASSERT_TRUE(model->setData(model->index(gridRow, 1), 4, Qt::EditRole));
    window.moveTo(gridRow, 1);
    EXPECT_TRUE(window.placeTypeHints()->isVisibleTo(&window));
    window.moveTo(gridRow, 2);
    QApplication::processEvents();
    EXPECT_EQ(c.trat[model->tableRow(gridRow)].Misto, QStringLiteral("TP 07"));
    EXPECT_EQ(window.grid()->currentIndex().column(), 3) << "moved on to the latitude";
    EXPECT_FALSE(window.placeTypeHints()->isVisibleTo(&window));
    EXPECT_TRUE(c.trat[model->tableRow(gridRow)].MerenyCP);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(QLatin1Char('|'));
}

TEST_F(CourseWindowTest, RefusedPlaceTypeIsClearedForReentry)
{
    const struct {
        int placeType;
        bool twoLandings;
        const char* message;
    } cases[] = {
        {3, false, "It is not valid value in RallyDesk!"},
        {6, false, "If two landings are not allowed, this place type cannot be specified for iFP and iSP."},
        {0, false, "Input the correct number in the 'Place type'!"},
        {6, true, nullptr},
    };
    for (const auto& k : cases) {
        c.settings.GDvePrist = k.twoLandings;
        dialogs.messages.clear();
        CourseContext ctx = context();
        CourseWindow window(ctx, geometry, CourseWindow::Page::Coordinates);
        TableModel* model = window.model();
        window.moveTo(3, 1);
        ASSERT_TRUE(model->setData(model->index(3, 1), k.placeType, Qt::EditRole) || k.placeType == 0);
        window.moveTo(3, 2);
        if (k.message) {
            EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(k.message)}) << k.placeType;
            EXPECT_EQ(window.grid()->currentIndex().column(), 1);
            EXPECT_EQ(c.trat[model->tableRow(3)].CisMi, 0);
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        c.trat.set(model->tableRow(3), cdsTrat::CisMi, 4);
    }
}

TEST_F(CourseWindowTest, MapPageKeepsComputedColumnsAndRowsFixed)
{
    CourseContext ctx = context();
    CourseWindow window(ctx, geometry, CourseWindow::Page::Map);
    TableModel* model = window.model();
    EXPECT_EQ(model->rowCount(), 5) << "T/O rows hidden";
    const int mapDistance = model->columnOf(cdsTrat::DelkaUsMap);
    EXPECT_FALSE(model->flags(model->index(0, mapDistance)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(1, mapDistance)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(1, model->columnOf(cdsTrat::DelkaUs))) & Qt::ItemIsEditable);
    EXPECT_TRUE(c.isShowing(ShowingWindow::CourseMapGrid));
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(window.grid(), &insert);
    EXPECT_EQ(c.trat.rowCount(), 7);
}

TEST_F(CourseWindowTest, WithoutEvaluatorTheWindowDoesNotOpen)
{
    CourseContext ctx = context();
    EXPECT_FALSE(openCourseWindow(ctx, geometry, CourseWindow::Page::Coordinates, nullptr));
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("The file gateeval missing.\n\nThe route cannot be calculated.")});
}

TEST_F(CourseWindowTest, EmptyRouteAfterConfirmation)
{
    addSmallRoute(c, 2);
    for (bool yes : {false, true}) {
        dialogs.answers.push_back(yes);
        CourseContext ctx = context();
        CourseWindow window(ctx, geometry, CourseWindow::Page::Coordinates);
        window.emptyRoute();
        EXPECT_EQ(c.courseRowsOf(1).size(), yes ? 0u : 7u);
        EXPECT_EQ(c.courseRowsOf(2).size(), 7u);
    }
    EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Really empty route?")));
}
