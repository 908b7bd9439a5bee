/*
 * Tests the constants window and the landing constants window by typing into their boxes and
 * moving the focus, as a user does. A value is taken into the settings when its box loses focus. A
 * number outside the box's limits, or a half-filled mask, is refused with one error, and the box
 * keeps its old value. LTC boxes are those whose object name ends in 'B'; they hide and return
 * with the category tick. Some effects land only when the window closes. Layout tests check that
 * the window fits 1280x720 and 1366x768 screens and scrolls on a smaller one.
 */
#include "windows/constants/constants_window.h"
#include "windows/constants/landing_constants_window.h"

#include "competition_fixture.h"
#include "gtest_qt.h"
#include "qt_app.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace rd;

namespace {

class ConstantsWindowTest : public ::testing::Test {
protected:
    // Each test gets its own installation and a freshly opened competition, so settings changed in
    // one test never reach another.
    void SetUp() override
    {
        testApplication();
        dir = inst.makeCompetition("races", "Cup");
        ASSERT_EQ(openCompetition(competition, dir, dialogs), OpenOutcome::Opened);
    }

    // The window is shown and made active because leaving a box depends on focus changes. EXPECT
    // is used rather than ASSERT because gtest's ASSERT macros need a void function.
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
        // Ctrl+A then Backspace empties the box. Home then puts the cursor at the start, so that
        // in a masked box the typed keys fill from the first position.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClicks(box, keys);
        // Moving the focus away ends the editing; processEvents lets the resulting focus events
        // and any error dialog run before the test checks.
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
    // The category is set before opening, so the LTC boxes exist and are shown when the window
    // opens.
    competition.settings.GUkaz_2_Cat = true;
    auto window = open(QLocale::c());
    QSpinBox* ltc = window->spinBox("seTolTOPlusB");
    // The value 77 reaches the settings as soon as the focus leaves the box, without closing the
    // window.
    typeAndLeave(ltc, "77", window->spinBox("seTrbLate"));
    EXPECT_EQ(competition.settings.GTolTOPlusB, 77);

    // Unticking hides only the 'B' box of each pair; its plain counterpart stays shown.
    window->ltcCategory()->setChecked(false);
    EXPECT_TRUE(ltc->isHidden());
    EXPECT_TRUE(window->spinBox("SpinEditTrbKrouzeniZaLetB")->isHidden());
    EXPECT_FALSE(window->spinBox("SpinEditTrbKrouzeniZaLet")->isHidden());
    EXPECT_TRUE(competition.settings.GUkaz_2_Cat); // taken only when the window closes
    window->ltcCategory()->setChecked(true);
    EXPECT_FALSE(ltc->isHidden());
    // The hidden box kept its typed value of 77 while it was hidden.
    EXPECT_EQ(ltc->value(), 77);

    window->ltcCategory()->setChecked(false);
    // Closing by reject still takes the unticked category and keeps the 77 typed earlier.
    window->reject();
    EXPECT_FALSE(competition.settings.GUkaz_2_Cat);
    EXPECT_EQ(competition.settings.GTolTOPlusB, 77);
}

TEST_F(ConstantsWindowTest, TpLineWidthIsStoredWithTwoDecimalsUnderACommaLocale)
{
    // The Czech locale writes a decimal comma. The mask "9,99" shows a comma, but the setting is
    // stored with a point and two decimals: typed "25" fills "2,5_" and is stored as "2.50", then
    // shown again as "2,50".
    auto window = open(QLocale(QLocale::Czech));
    QLineEdit* tp = window->textBox("meSirLinTP");
    EXPECT_EQ(tp->inputMask(), QStringLiteral("9,99;_"));
    EXPECT_EQ(tp->text(), QStringLiteral("3,00"));
    typeAndLeave(tp, "25", window->spinBox("seTrbLate"));
    EXPECT_EQ(competition.settings.GSirLinTP, QStringLiteral("2.50"));
    EXPECT_EQ(tp->text(), QStringLiteral("2,50"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Typing "25" does not fill the box's mask, so it is refused with one error, and both the setting
// and the box keep "200".
TEST_F(ConstantsWindowTest, HalfFilledGateWidthIsRefusedAndKeepsTheValue)
{
    auto window = open(QLocale::c());
    QLineEdit* gate = window->textBox("meSirBrTO");
    typeAndLeave(gate, "25", window->spinBox("seTrbLate"));
    EXPECT_EQ(competition.settings.GSirBrTO, QStringLiteral("200"));
    EXPECT_EQ(gate->text(), QStringLiteral("200"));
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error).size(), 1);
}

TEST_F(ConstantsWindowTest, NumberOutsideTheLimitsIsRefusedAndTheBoxKeepsItsValue)
{
    // Each case gives the control's object name, the keys typed, the value the box must keep, and
    // the limits text the error must quote.
    struct Case {
        const char* control;
        const char* typed;
        int kept;
        const char* limits;
    };
    // A plain spin box drops the keystroke that leaves its limits: "1500" became 150.
    const Case cases[] = {
        {"seTrbLate", "1500", 300, "0 .. 1000"},
        {"seDifCas", "15", 0, "-12 .. 12"},
        {"seDekl", "-45", 0, "-30 .. 30"},
        {"seOutCP_MerB", "150", 100, "0 .. 100"},
    };
    // The category is ticked so that seOutCP_MerB, an LTC box, is shown and can take focus.
    competition.settings.GUkaz_2_Cat = true;
    auto window = open(QLocale::c());
    QWidget* elsewhere = window->spinBox("seTrbMaxTO");
    // Messages are cleared on each pass, so that exactly one error belongs to each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        dialogs.messages.clear();
        QSpinBox* box = window->spinBox(c.control);
        typeAndLeave(box, c.typed, elsewhere);
        EXPECT_EQ(box->value(), c.kept);
        EXPECT_EQ(box->text(), QString::number(c.kept));
        const QStringList errors = dialogs.texts(ScriptedDialogs::Kind::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(c.limits)) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(c.typed)) << errors[0].toStdString();
    }
    // After all four refusals, none of the settings behind the boxes has changed.
    EXPECT_EQ(competition.settings.GTrbLate, 300);
    EXPECT_EQ(competition.settings.GDifCas, 0);
    EXPECT_EQ(competition.settings.GDekl, 0);
    EXPECT_EQ(competition.settings.GTrbOutCP_MerB, 100);

    dialogs.messages.clear();
    // 999 lies inside 0 .. 1000, so it is taken without any message.
    typeAndLeave(window->spinBox("seTrbLate"), "999", elsewhere);
    EXPECT_EQ(competition.settings.GTrbLate, 999);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The box is typed into but never left; closing the window still checks it, refuses 2000 and keeps
// 300.
TEST_F(ConstantsWindowTest, NumberOutsideTheLimitsLeftOpenAtClosingIsRefused)
{
    auto window = open(QLocale::c());
    QSpinBox* box = window->spinBox("seTrbLate");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "2000");
    window->reject();
    EXPECT_EQ(competition.settings.GTrbLate, 300);
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error).size(), 1);
}

// Room a window manager takes around a window and a desktop panel takes from the screen.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;
constexpr int kDesktopPanel = 40;

TEST_F(ConstantsWindowTest, FitsSmallScreensWithEveryBoxShown)
{
    // Both category states are checked, because the LTC boxes add width to the window.
    for (bool ltc : {false, true}) {
        SCOPED_TRACE(ltc ? "LTC category" : "no LTC category");
        competition.settings.GUkaz_2_Cat = ltc;
        auto window = open(QLocale::c());
        // The larger of sizeHint and minimumSizeHint is the size the window asks for.
        const QSize hint = window->sizeHint().expandedTo(window->minimumSizeHint());
        for (const QSize screen : {QSize(1280, 720), QSize(1366, 768)}) {
            // On 1280x720, for example, the hint may be at most 1264 wide and 640 tall, that is
            // 720 less 40 for the frame and 40 for the panel.
            EXPECT_LE(hint.width() + kFrameWidth, screen.width());
            EXPECT_LE(hint.height() + kFrameHeight + kDesktopPanel, screen.height());
        }
        auto* scroll = window->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        for (QSpinBox* box : window->findChildren<QSpinBox*>()) {
            SCOPED_TRACE(box->objectName().toStdString());
            // Boxes whose object name ends in 'B' are the LTC ones; each must be visible exactly
            // when the category is ticked.
            const bool ltcBox = box->objectName().endsWith('B');
            EXPECT_EQ(box->isVisible(), ltc || !ltcBox);
            if (box->isVisible()) {
                // Each visible box must lie inside the scroll area's content widget and must not
                // be squeezed below its minimum height.
                const QRect inContent(box->mapTo(scroll->widget(), QPoint(0, 0)), box->size());
                EXPECT_TRUE(scroll->widget()->rect().contains(inContent));
                EXPECT_GE(box->height(), box->minimumSizeHint().height());
            }
        }
    }
}

TEST_F(ConstantsWindowTest, WindowSizeFollowsTheLtcCategory)
{
    // Each call opens a new window; the unique_ptr returned by open is destroyed at the end of the
    // return statement, so only the size hint is kept.
    auto sizeWith = [&](bool ltc) {
        competition.settings.GUkaz_2_Cat = ltc;
        return open(QLocale::c())->sizeHint();
    };
    const QSize plain = sizeWith(false);
    const QSize withLtc = sizeWith(true);
    EXPECT_LT(plain.width(), withLtc.width());

    competition.settings.GUkaz_2_Cat = false;
    auto window = open(QLocale::c());
    // The room is the screen's available size less the window frame, the most the window may take.
    const QSize room = window->screen()->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
    window->ltcCategory()->setChecked(true);
    // Ticking the category while the window is open gives the LTC size hint, and the window
    // resizes to it, bounded by the room.
    EXPECT_EQ(window->sizeHint(), withLtc);
    EXPECT_EQ(window->size(), withLtc.boundedTo(room));
    window->ltcCategory()->setChecked(false);
    EXPECT_EQ(window->size(), plain.boundedTo(room));
}

TEST_F(ConstantsWindowTest, OnAScreenTooSmallTheWindowStaysOnItAndScrolls)
{
    // The test platform's screen is smaller than the window wants.
    competition.settings.GUkaz_2_Cat = true;
    auto window = open(QLocale::c());
    const QSize room = window->screen()->availableGeometry().size();
    // This is the precondition of the test: the screen is narrower than the window needs,
    // otherwise nothing would have to scroll.
    ASSERT_LT(room.width(), window->sizeHint().width() + kFrameWidth);
    EXPECT_LE(window->width() + kFrameWidth, room.width());
    EXPECT_LE(window->height() + kFrameHeight, room.height());
    auto* scroll = window->findChild<QScrollArea*>();
    QSpinBox* farRight = window->spinBox("SpinEditTrbKrouzeniZaLetB");
    const QPoint centre = farRight->mapTo(scroll->widget(), farRight->rect().center());
    // Scrolling to the far-right LTC box must bring it wholly into the viewport.
    scroll->ensureVisible(centre.x(), centre.y(), farRight->width(), farRight->height());
    const QRect inViewport(farRight->mapTo(scroll->viewport(), QPoint(0, 0)), farRight->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(inViewport));
}

TEST_F(ConstantsWindowTest, HiddenWordShowsTheDevelopmentControls)
{
    auto window = open(QLocale::c());
    EXPECT_FALSE(window->developmentShown());
    // Keys go to the box itself: the offscreen platform does not always
    // hand the focus over at once.
    QWidget* box = window->spinBox("seTrbLate");
    box->setFocus();
    // The word is typed in two parts: nothing shows after "lad", and the development controls show
    // once "im" completes it.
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
    // Route 4's first crew still has Dekl 0 before closing; the variation is copied only when the
    // window closes.
    EXPECT_EQ(competition.routeCrews(4)[0].Dekl, 0);
    window->reject();
    // Closing copies the variation and the competition name into the first crew of every route, 1
    // through 4.
    for (int route = 1; route <= 4; ++route) {
        EXPECT_EQ(competition.routeCrews(route)[0].Dekl, 5);
        EXPECT_EQ(competition.routeCrews(route)[0].heading.Nazev, QStringLiteral("Rally Cup"));
    }
}

TEST_F(ConstantsWindowTest, FlightMapTickIsSavedWithTheSettingsOnClose)
{
    auto window = open(QLocale::c());
    QCheckBox* tick = window->checkBox("cbMapaBL");
    ASSERT_TRUE(tick);
    EXPECT_FALSE(tick->isChecked());
    tick->setChecked(true);
    window->reject();
    // A competition opened again from disk shows that the tick was saved, not only held in memory.
    // A new window then shows it ticked.
    Competition reopened;
    ASSERT_EQ(openCompetition(reopened, dir, dialogs), OpenOutcome::Opened);
    EXPECT_TRUE(reopened.settings.GMapaBL);
    EXPECT_TRUE(open(QLocale::c())->checkBox("cbMapaBL")->isChecked());
}

TEST(LandingWindowTest, AdvancedColumnFollowsTheCategoryAndValuesAreKept)
{
    testApplication();
    ScriptedDialogs dialogs;
    // A fresh Settings object is used for each pass, so the two category states do not share
    // values.
    for (bool advanced : {false, true}) {
        Settings settings;
        settings.GUkaz_2_Cat = advanced;
        LandingConstantsWindow window(settings, dialogs);
        window.show();
        EXPECT_EQ(window.spinBox("seAbnB")->isHidden(), !advanced);
        EXPECT_EQ(window.spinBox("seH")->value(), 120);
        window.spinBox("seX")->setValue(75);
        // setValue does not emit editingFinished in Qt, so the test emits it by hand, as leaving
        // the box would.
        emit window.spinBox("seX")->editingFinished();
        window.reject();
        // The window writes into the Settings object passed to it; GAreaX holds 75 after the
        // window closes.
        EXPECT_EQ(settings.GAreaX, 75);
    }
}

TEST(LandingWindowTest, NumberOutsideTheLimitsIsRefused)
{
    testApplication();
    ScriptedDialogs dialogs;
    Settings settings;
    LandingConstantsWindow window(settings, dialogs);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSpinBox* box = window.spinBox("seMax_Lnd");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "1500");
    // Unlike a plain spin box, this box shows the whole typed text.
    EXPECT_EQ(box->text(), QStringLiteral("1500")); // typed whole, not cut to 150
    window.spinBox("seAbn")->setFocus();
    QApplication::processEvents();
    // Leaving the box refuses 1500: the setting and the box keep 300, and exactly one error is
    // shown with that text.
    EXPECT_EQ(settings.GMax_Lnd, 300);
    EXPECT_EQ(box->text(), QStringLiteral("300"));
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error),
              QStringList(QStringLiteral("1500 is outside the limits 0 .. 1000; the box keeps 300.")));
}
