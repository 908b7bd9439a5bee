#include "app/windows/constants_window.h"
#include "app/windows/landing_window.h"

#include "competition_fixture.h"
#include "gtest_qt.h"
#include "qt_app.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace rd;

namespace {

class ConstantsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        dir = inst.makeCompetition("races", "Cup");
        ASSERT_EQ(openCompetition(competition, dir, dialogs), OpenOutcome::Opened);
    }

    std::unique_ptr<ConstantsWindow> open(const QLocale& locale)
    {
        auto window = std::make_unique<ConstantsWindow>(competition, dialogs, locale, correction);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    // Types into a box and leaves it for another, as a user does.
    static void typeAndLeave(QWidget* box, const QString& keys, QWidget* next)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, keys);
        next->setFocus();
        QApplication::processEvents();
    }

    Installation inst;
    QString dir;
    Competition competition;
    ScriptedDialogs dialogs;
    bool correction = false;
};

} // namespace

TEST_F(ConstantsWindowTest, LtcBoxesHideAndComeBackWithTheirValues)
{
    competition.settings.GUkaz_2_Cat = true;
    auto window = open(QLocale::c());
    QSpinBox* ltc = window->spinBox("seTolTOPlusB");
    typeAndLeave(ltc, "77", window->spinBox("seTrbLate"));
    EXPECT_EQ(competition.settings.GTolTOPlusB, 77);

    window->ltcCategory()->setChecked(false);
    EXPECT_TRUE(ltc->isHidden());
    EXPECT_TRUE(window->spinBox("SpinEditTrbKrouzeniZaLetB")->isHidden());
    EXPECT_FALSE(window->spinBox("SpinEditTrbKrouzeniZaLet")->isHidden());
    EXPECT_TRUE(competition.settings.GUkaz_2_Cat); // taken only when the window closes
    window->ltcCategory()->setChecked(true);
    EXPECT_FALSE(ltc->isHidden());
    EXPECT_EQ(ltc->value(), 77);

    window->ltcCategory()->setChecked(false);
    window->reject();
    EXPECT_FALSE(competition.settings.GUkaz_2_Cat);
    EXPECT_EQ(competition.settings.GTolTOPlusB, 77);
}

TEST_F(ConstantsWindowTest, TpLineWidthIsStoredWithTwoDecimalsUnderACommaLocale)
{
    auto window = open(QLocale(QLocale::Czech));
    QLineEdit* tp = window->textBox("meSirLinTP");
    EXPECT_EQ(tp->inputMask(), QStringLiteral("9,99;_"));
    EXPECT_EQ(tp->text(), QStringLiteral("3,00"));
    typeAndLeave(tp, "25", window->spinBox("seTrbLate"));
    EXPECT_EQ(competition.settings.GSirLinTP, QStringLiteral("2.50"));
    EXPECT_EQ(tp->text(), QStringLiteral("2,50"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ConstantsWindowTest, HalfFilledGateWidthIsRefusedAndKeepsTheValue)
{
    auto window = open(QLocale::c());
    QLineEdit* gate = window->textBox("meSirBrTO");
    typeAndLeave(gate, "25", window->spinBox("seTrbLate"));
    EXPECT_EQ(competition.settings.GSirBrTO, QStringLiteral("200"));
    EXPECT_EQ(gate->text(), QStringLiteral("200"));
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error).size(), 1);
}

TEST_F(ConstantsWindowTest, SpinBoxRefusesValuesOutsideItsLimits)
{
    auto window = open(QLocale::c());
    typeAndLeave(window->spinBox("seDifCas"), "15", window->spinBox("seTrbLate"));
    EXPECT_EQ(competition.settings.GDifCas, 1); // "5" cannot follow "1"
    typeAndLeave(window->spinBox("seDekl"), "-45", window->spinBox("seTrbLate"));
    EXPECT_EQ(competition.settings.GDekl, -4);
}

TEST_F(ConstantsWindowTest, HiddenWordShowsTheDevelopmentControls)
{
    auto window = open(QLocale::c());
    EXPECT_FALSE(window->developmentShown());
    // Keys go to the box itself: the offscreen platform does not always
    // hand the focus over at once.
    QWidget* box = window->spinBox("seTrbLate");
    box->setFocus();
    QTest::keyClicks(box, "lad");
    EXPECT_FALSE(window->developmentShown());
    QTest::keyClicks(box, "im");
    EXPECT_TRUE(window->developmentShown());
}

TEST_F(ConstantsWindowTest, LeavingTheVariationCopiesHeadingsOnClose)
{
    competition.settings.GNazev = QStringLiteral("Rally Cup");
    auto window = open(QLocale::c());
    typeAndLeave(window->spinBox("seDekl"), "5", window->spinBox("seTrbLate"));
    EXPECT_EQ(competition.routeCrews(4)[0].Dekl, 0);
    window->reject();
    for (int route = 1; route <= 4; ++route) {
        EXPECT_EQ(competition.routeCrews(route)[0].Dekl, 5);
        EXPECT_EQ(competition.routeCrews(route)[0].heading.Nazev, QStringLiteral("Rally Cup"));
    }
}

TEST(LandingWindowTest, AdvancedColumnFollowsTheCategoryAndValuesAreKept)
{
    testApplication();
    for (bool advanced : {false, true}) {
        Settings settings;
        settings.GUkaz_2_Cat = advanced;
        LandingWindow window(settings);
        window.show();
        EXPECT_EQ(window.spinBox("seAbnB")->isHidden(), !advanced);
        EXPECT_EQ(window.spinBox("seH")->value(), 120);
        window.spinBox("seX")->setValue(75);
        emit window.spinBox("seX")->editingFinished();
        window.reject();
        EXPECT_EQ(settings.GAreaX, 75);
    }
}
