// The penalties, landing and debriefing-forms windows driven as a judge
// would: typing, leaving fields, keys and buttons.
#include "grid_width_check.h"
#include "models/table_model.h"
#include "reports/document.h"
#include "scoring_route.h"
#include "windows/scoring/crew_display.h"
#include "windows/scoring/debriefing_window.h"
#include "windows/scoring/landing_entry_window.h"
#include "windows/scoring/penalties_window.h"

#include "qt_app.h"
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace rd;

namespace {

// A saved competition with crews 1, 2, 3, 5 and 6 on RED; 7 takes no part.
class ScoringWindows : public ::testing::Test {
protected:
    // Runs once before any test of the suite, so every window built below exists after
    // testApplication() has run.
    static void SetUpTestSuite() { testApplication(); }

    // Each test starts from a fresh competition in its own temporary directory: route 1 gets crews
    // 1, 2, 3, 5 and 6 with 100, the third argument true only for crew 5, and crew 7 with 0. The
    // whole is then saved, so onDisk() and any reopening start from the same data.
    void SetUp() override
    {
        // createCompetition asks for the competition's name through the scripted dialogs, and this
        // queued input answers it.
        dialogs.inputs.push_back(QStringLiteral("Rally"));
        ASSERT_TRUE(createCompetition(c, tmp.path(), dialogs));
        // The route helper is built on c only after creation has filled it in.
        route.emplace(c);
        for (int number : {1, 2, 3, 5, 6})
            route->addCrew(number, 100, number == 5, 2 * number);
        route->addCrew(7, 0);
        route->settle();
        ASSERT_TRUE(saveCompetition(c, dialogs));
        // The messages from creating and saving are dropped, so each test's message checks see
        // only its own dialogs.
        dialogs.messages.clear();
    }

    // Shows the window and waits until it is active, so checks on QApplication::focusWidget() see
    // this window's widgets. A failed ASSERT returns only from this helper, so the calling test
    // goes on.
    template <class Window>
    void activate(Window& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Types into a line edit as the keyboard does.
    static void type(QLineEdit* edit, const QString& text)
    {
        // The focus and the selection come first, so keyClicks replaces the field's text instead
        // of appending to it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Types into the grid's current cell: the first key opens its editor.
    static void typeInGrid(QTableView* grid, const QString& text)
    {
        // The first key goes to the grid, which opens the cell editor and moves the focus into it.
        // The rest goes to whatever now has the focus. With a one-character text, mid(1) is empty
        // and only that first key is sent.
        QTest::keyClicks(grid, text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    }

    // The competition as its files hold it.
    const Competition& onDisk()
    {
        // Each call builds a new Competition from the files and destroys the previous one, so a
        // reference from an earlier call no longer points to a live object. Its own quiet dialogs
        // keep its messages out of the fixture's list.
        stored = std::make_unique<Competition>();
        ScriptedDialogs quiet;
        EXPECT_EQ(openCompetition(*stored, c.dir, quiet), OpenOutcome::Opened);
        return *stored;
    }

    // Declaration order is construction order: tmp exists before SetUp creates the competition in
    // it, and route, built on c, is destroyed before c.
    QTemporaryDir tmp;
    Competition c;
    std::unique_ptr<Competition> stored;
    std::optional<ScoringRoute> route;
    ScriptedDialogs dialogs;
};

// QString::toInt gives 0 for text that is not a number, so an empty display reads as 0.
int startingNumberShown(const QLineEdit* field)
{
    return field->text().toInt();
}

} // namespace

TEST_F(ScoringWindows, ObservationPenaltiesTypedCrewByCrew)
{
    // Route 1 in Observation mode: the TrbObalka field and the grid are disabled, and the focus
    // opens on TrbFotoCP.
    PenaltiesWindow window(c, 1, PenaltyMode::Observation, dialogs);
    activate(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Observation test penalties"));
    EXPECT_EQ(window.crews().size(), 5u) << "crew 7 takes no part";
    EXPECT_FALSE(window.entryField(cdsE::TrbObalka)->isEnabled());
    EXPECT_FALSE(window.grid()->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), window.entryField(cdsE::TrbFotoCP));

    // Enter moves on as Tab; leaving the last field steps to the next crew.
    for (const char* value : {"10", "20", "30"}) {
        // Each value goes to whichever field Enter left the focus on: TrbFotoCP, then TrbFotoTrat,
        // then TrbZn.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(value));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(route->crew(1).TrbFotoCP, 10);
    EXPECT_EQ(route->crew(1).TrbFotoTrat, 20);
    EXPECT_EQ(route->crew(1).TrbZn, 30);
    // The third Enter left the last field, so the window stepped to crew 2 and put the focus back
    // on the first field.
    EXPECT_EQ(startingNumberShown(window.display(0)), 2);
    EXPECT_EQ(QApplication::focusWidget(), window.entryField(cdsE::TrbFotoCP));
    EXPECT_EQ(onDisk().routeCrews(1)[0].TrbZn, 30) << "kept even if the program ends now";

    // Leaving for Close does not step.
    type(window.entryField(cdsE::TrbZn), QStringLiteral("5"));
    // Moving the focus to Close still leaves the field and stores 5 for crew 2, but it does not
    // step to the next crew.
    window.closeButton()->setFocus();
    EXPECT_EQ(startingNumberShown(window.display(0)), 2);
    EXPECT_EQ(route->crew(2).TrbZn, 5);

    // The crews go on by starting number, past the gap.
    window.showCrew(3);
    EXPECT_EQ(startingNumberShown(window.display(0)), 5);
    // The whole sequence raised no dialog at all. If one appears, the failure message joins the
    // texts.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join(QLatin1Char('|'));
}

TEST_F(ScoringWindows, ValueOutsideItsRangeIsRefusedAndThePreviousKept)
{
    // Seeds 40, so each refusal below can be seen to keep the previous value.
    route->setCrew(1, cdsE::TrbSafety, 40);
    PenaltiesWindow window(c, 1, PenaltyMode::Other, dialogs);
    activate(window);
    // In Other mode TrbObalka is the first enabled field, so the focus starts there.
    EXPECT_EQ(QApplication::focusWidget(), window.entryField(cdsE::TrbObalka));
    // Three refusals: above the range 0 to 9999, below it, and not an integer. Each is typed over
    // the field and then left by focusing Next.
    for (const char* typed : {"10000", "-1", "ten"}) {
        type(window.entryField(cdsE::TrbSafety), QString::fromLatin1(typed));
        window.navigator()->nextButton()->setFocus();
        // Lets the focus-out handling and its warning run before the checks.
        QApplication::processEvents();
        EXPECT_EQ(route->crew(1).TrbSafety, 40) << typed;
        // The field shows the stored 40 again and keeps the focus, so the judge can retype the
        // value at once.
        EXPECT_EQ(window.entryField(cdsE::TrbSafety)->text(), QStringLiteral("40")) << typed;
        EXPECT_EQ(startingNumberShown(window.display(0)), 1) << "no step after a refusal";
        EXPECT_EQ(QApplication::focusWidget(), window.entryField(cdsE::TrbSafety)) << typed;
    }
    // One warning per refusal, in order. The range messages quote the number bare, while the
    // non-integer message puts the text in apostrophes.
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning),
              (QStringList{"10000 is not a valid value for field 'Infringement of safety and flight rules'. The "
                           "allowed range is 0 to 9999.",
                           "-1 is not a valid value for field 'Infringement of safety and flight rules'. The allowed "
                           "range is 0 to 9999.",
                           "'ten' is not a valid integer value for field 'Infringement of safety and flight rules'."}));
}

TEST_F(ScoringWindows, HandOverTimeOnTheLandingRowAndEveryActualTimeEditable)
{
    // HandOverTime mode: the grid holds the nine point rows of crew 1, and the current cell starts
    // on row 8, column CasA.
    PenaltiesWindow window(c, 1, PenaltyMode::HandOverTime, dialogs);
    activate(window);
    QTableView* grid = window.grid();
    TableModel* model = window.model();
    // The history test below names row 8 as point 9 LND, the landing row.
    ASSERT_EQ(model->rowCount(), 9);
    EXPECT_EQ(grid->currentIndex().row(), 8);
    EXPECT_EQ(grid->currentIndex().column(), int(PointColumn::CasA));
    // On row 4, CasA is the only editable column.
    for (int column = 0; column < kPointColumns; ++column)
        EXPECT_EQ(bool(model->flags(model->index(4, column)) & Qt::ItemIsEditable), column == int(PointColumn::CasA));

    // Typed into the cell, Enter stores it and the next crew waits on its LND row.
    typeInGrid(grid, QStringLiteral("11:31:05"));
    // Enter commits the editor. On the landing row it also steps to crew 2 and puts the current
    // cell back on row 8.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // 11:31:05 becomes 11*3600 + 31*60 + 5 = 41465 seconds.
    EXPECT_EQ(roundedSeconds(route->detail(1, kLND2).CasA), 11 * 3600 + 31 * 60 + 5);
    EXPECT_EQ(startingNumberShown(window.display(0)), 2);
    EXPECT_EQ(grid->currentIndex().row(), 8);

    // A gate time corrected by hand; Enter in another column goes to the actual time first.
    grid->setCurrentIndex(model->index(3, int(PointColumn::Kr)));
    // Enter outside CasA only moves the current cell to CasA on the same row. It does not step to
    // another crew.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex().column(), int(PointColumn::CasA));
    EXPECT_EQ(startingNumberShown(window.display(0)), 2);
    // setData goes straight to the model without an editor. 10:15:30 is 36000 + 900 + 30 = 36930
    // seconds.
    ASSERT_TRUE(model->setData(grid->currentIndex(), QStringLiteral("10:15:30"), Qt::EditRole));
    EXPECT_EQ(roundedSeconds(route->detail(2, kTP1).CasA), 10 * 3600 + 15 * 60 + 30);
}

// A refused value typed into the point grid keeps the cell, its old value and
// the crew; the reason names the column and waits until the editor is closed.
TEST_F(ScoringWindows, RefusedPointValuesKeepTheCellAndTheCrew)
{
    // A case gives the mode, the editable cell, the refused text and the column caption the
    // warning must quote.
    struct Case {
        PenaltyMode mode;
        int row;
        PointColumn column;
        const char* typed;
        const char* caption;
    };
    // The refusals cover minutes over 59, an hour over 23, a count over two digits, text that is
    // not a number, and a negative value.
    const Case cases[] = {
        {PenaltyMode::HandOverTime, 8, PointColumn::CasA, "9:75:00", "Actual"},
        {PenaltyMode::HandOverTime, 4, PointColumn::CasA, "25:00:00", "Actual"},
        {PenaltyMode::CirclingAltitude, 2, PointColumn::Kr, "100", "Circling"},
        {PenaltyMode::CirclingAltitude, 3, PointColumn::VyskaMin, "x", "Below min. alt."},
        {PenaltyMode::CirclingAltitude, 8, PointColumn::VyskaMax, "-1", "Above max. alt."},
    };
    // Every case is tried with each key that can end an editor, which makes 25 rounds in all.
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up};
    QStringList editorWarnings;
    // A lambda used as a QtMessageHandler must not capture anything, so it reaches the list
    // through this static pointer.
    static QStringList* caught = nullptr;
    caught = &editorWarnings;
    // During the loop only Qt log messages mentioning commitData are kept, and the test ends
    // expecting none of them. Every other message is dropped, not passed on to the previous
    // handler.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (m.contains(QLatin1String("commitData")))
                *caught << m;
        });
    for (const Case& k : cases)
        for (const Qt::Key key : keys) {
            SCOPED_TRACE(std::string(k.typed) + " + key " + std::to_string(int(key)));
            dialogs.messages.clear();
            // Each round gets a new window, so the cell, the crew and the warnings start fresh.
            // The window is destroyed at the end of the round.
            PenaltiesWindow window(c, 1, k.mode, dialogs);
            activate(window);
            QTableView* grid = window.grid();
            TableModel* model = window.model();
            const QModelIndex cell = model->index(k.row, int(k.column));
            ASSERT_TRUE(model->flags(cell) & Qt::ItemIsEditable);
            grid->setCurrentIndex(cell);
            // Taken before typing, so the check after the refusal compares display text with
            // display text.
            const QString before = model->displayText(k.row, int(k.column));
            // A cell made current may open its editor at once: type where the focus is.
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(k.typed).left(1));
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(k.typed).mid(1));
            // Keypad Enter is sent with KeypadModifier, as a keyboard sends it, so it reaches the
            // editor as a different event from Return.
            QTest::keyClick(QApplication::focusWidget(), key,
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            QApplication::processEvents();
            EXPECT_EQ(model->displayText(k.row, int(k.column)), before);
            EXPECT_EQ(startingNumberShown(window.display(0)), 1) << "no step after a refusal";
            EXPECT_EQ(grid->currentIndex(), cell);
            const QStringList warnings = dialogs.texts(ScriptedDialogs::Kind::Warning);
            // Exactly one warning per round, whichever key ended the editor.
            ASSERT_EQ(warnings.size(), 1);
            EXPECT_TRUE(warnings[0].contains(QStringLiteral("'%1'").arg(QLatin1String(k.caption))))
                << warnings[0].toStdString();
            // After the refusal, the cell's editor is open again with the refused text, so the
            // judge can correct it. Escape closes it before the window is destroyed.
            auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
            ASSERT_TRUE(editor) << "the editor opens again with what was typed";
            EXPECT_EQ(editor->text(), QString::fromLatin1(k.typed));
            QTest::keyClick(editor, Qt::Key_Escape);
        }
    // Restores the handler that was in place before the loop. An empty list means no round logged
    // a commitData message.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(editorWarnings.isEmpty()) << editorWarnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScoringWindows, CirclingAndAltitudeCorrectionsWithTheirEnterRules)
{
    // CirclingAltitude mode starts on row 2, column Kr. On row 3, columns 0 to 2 are not editable.
    PenaltiesWindow window(c, 1, PenaltyMode::CirclingAltitude, dialogs);
    activate(window);
    QTableView* grid = window.grid();
    TableModel* model = window.model();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->currentIndex().column(), int(PointColumn::Kr));
    for (int column : {0, 1, 2})
        EXPECT_FALSE(model->flags(model->index(3, column)) & Qt::ItemIsEditable);

    // A one-character text, so only the first key is sent, and that key opens the editor.
    typeInGrid(grid, QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Kr -> VyskaMin
    // The count is stored at kSP for crew 1, which shows that row 2 is the kSP row.
    EXPECT_EQ(route->detail(1, kSP).Kr, 2);
    EXPECT_EQ(route->detail(1, kSP).spare.Sml2, 1) << "a correction is the judges' override";
    EXPECT_EQ(grid->currentIndex().column(), int(PointColumn::VyskaMin));
    // Enter with no editor open moves along the row, from VyskaMin to VyskaMax.
    QTest::keyClick(grid, Qt::Key_Return); // -> VyskaMax
    EXPECT_EQ(grid->currentIndex().column(), int(PointColumn::VyskaMax));

    // A count beyond two digits is refused and the cell keeps its value.
    EXPECT_FALSE(model->setData(grid->currentIndex(), QStringLiteral("100"), Qt::EditRole));
    EXPECT_EQ(route->detail(1, kSP).VyskaMax, 0);
    // The model keeps the reason in refusal(), and tellRefusal() returns true for it.
    EXPECT_EQ(model->refusal(), "100 is not a valid value for field 'Above max. alt.'. The allowed range is 0 to 99.");
    EXPECT_TRUE(model->tellRefusal());

    // Enter in VyskaMin of the last row steps to the next crew's third row.
    grid->setCurrentIndex(model->index(8, int(PointColumn::VyskaMin)));
    // From VyskaMin on the last row, Enter goes to crew 2 and puts the current cell on row 2,
    // column Kr.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(startingNumberShown(window.display(0)), 2);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->currentIndex().column(), int(PointColumn::Kr));
    // Insert adds no row.
    QTest::keyClick(grid, Qt::Key_Insert);
    EXPECT_EQ(model->rowCount(), 9);
    // The only warning in the whole test is the one from the refused setData, so neither the step
    // nor Insert raised another.
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Warning),
              QStringList{"100 is not a valid value for field 'Above max. alt.'. The allowed range is 0 to 99."});
}

TEST_F(ScoringWindows, ClosingSavesBothRouteFiles)
{
    {
        PenaltiesWindow window(c, 1, PenaltyMode::Observation, dialogs);
        activate(window);
        type(window.entryField(cdsE::TrbFotoTrat), QStringLiteral("60"));
        QTest::keyClick(window.entryField(cdsE::TrbFotoTrat), Qt::Key_Escape); // closes, the typed value counts
        EXPECT_FALSE(window.isVisible());
    }
    // This change is made outside any window. The CirclingAltitude window below is accepted
    // without ever being shown, and the reopened files must still hold the change.
    route->setDetail(3, kTP1, cdsED::Kr, 4);
    {
        PenaltiesWindow window(c, 1, PenaltyMode::CirclingAltitude, dialogs);
        window.accept();
    }
    Competition reopened;
    // The files are read back into a separate Competition, so both values come from disk, not from
    // c.
    ASSERT_EQ(openCompetition(reopened, c.dir, dialogs), OpenOutcome::Opened);
    EXPECT_EQ(reopened.routeCrews(1)[0].TrbFotoTrat, 60);
    // route->point(3, kTP1) gives the index of crew 3's kTP1 row in the route's detail list.
    EXPECT_EQ(reopened.routeDetails(1)[route->point(3, kTP1)].Kr, 4);

    // Without any point rows the window does not open.
    Competition empty;
    resetToTemplate(empty);
    // A competition reset to the template has no point rows, so openPenaltiesWindow returns false
    // and the last message is the no-data text.
    EXPECT_FALSE(openPenaltiesWindow(empty, PenaltyMode::Observation, dialogs, nullptr));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("No data for process!"));
}

// A letter that is not allowed, however the field is left: the window lives
// on, the crew and its stored letter stay, the letter field has the focus.
TEST_F(ScoringWindows, ARefusedLandingLetterKeepsTheCrewAndItsLetter)
{
    // Each key that can end the letter field, with the modifier a keyboard sends with it.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool leaves; // the arrows do not leave a line of one letter
    } keys[] = {
        {Qt::Key_Return, Qt::NoModifier, true}, {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Tab, Qt::NoModifier, true},    {Qt::Key_Backtab, Qt::ShiftModifier, true},
        {Qt::Key_Down, Qt::NoModifier, false},  {Qt::Key_Up, Qt::NoModifier, false},
    };
    // Route 1, landing 1. The C stored first is the letter every round below must keep.
    LandingEntryWindow window(c, 1, 1, dialogs);
    activate(window);
    // The lower-case c is stored as C.
    QTest::keyClicks(window.areaLetter(), QStringLiteral("c"));
    QTest::keyClick(window.areaLetter(), Qt::Key_Return);
    ASSERT_EQ(route->crew(1).AreaLetter[0], QStringLiteral("C"));
    for (const auto& k : keys) {
        SCOPED_TRACE(int(k.key));
        dialogs.messages.clear();
        // Each round goes back to the first crew and types z over the letter.
        window.showCrew(0);
        type(window.areaLetter(), QStringLiteral("z"));
        QTest::keyClick(window.areaLetter(), k.key, k.modifiers);
        // Lets the focus-out handling and its warning run before the checks.
        QApplication::processEvents();
        EXPECT_EQ(window.currentIndex(), 0);
        EXPECT_EQ(route->crew(1).AreaLetter[0], QStringLiteral("C"));
        EXPECT_EQ(QApplication::focusWidget(), window.areaLetter());
        const QStringList warnings = dialogs.texts(ScriptedDialogs::Kind::Warning);
        // A key that leaves the field gives exactly one warning starting with Wrong assignment. An
        // arrow leaves the refused letter in the field, upper-cased, and gives no warning yet.
        if (k.leaves) {
            ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Wrong assignment."))) << warnings[0].toStdString();
        } else {
            EXPECT_TRUE(warnings.isEmpty());
            EXPECT_EQ(window.areaLetter()->text(), QStringLiteral("Z")) << "still being typed";
        }
    }
}

TEST_F(ScoringWindows, LandingLettersAndFaultsTurnIntoPenalties)
{
    // GDvePrist on gives two landings, so the titles carry No.2. GPWRB is set to 25, the penalty
    // crew 5's fault tick is expected to take.
    c.settings.GDvePrist = true;
    c.settings.GPWRB = 25;
    // Landing 2 is stored at index 1 of the per-landing arrays.
    LandingEntryWindow window(c, 1, 2, dialogs);
    activate(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Landing No.2"));
    EXPECT_EQ(window.landingGroup()->title(), QStringLiteral("     Landing  No.2     "));
    EXPECT_EQ(QApplication::focusWidget(), window.areaLetter());

    QTest::keyClicks(window.areaLetter(), QStringLiteral("c"));
    EXPECT_EQ(window.areaLetter()->text(), QStringLiteral("C"));
    // Enter stores the letter and goes to the next crew's letter.
    QTest::keyClick(window.areaLetter(), Qt::Key_Return);
    // Letter C gives a TrbLndMetry penalty of 30.
    EXPECT_EQ(route->crew(1).AreaLetter[1], QStringLiteral("C"));
    EXPECT_EQ(route->crew(1).TrbLndMetry[1], 30);
    EXPECT_EQ(window.currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), window.areaLetter());
    QTest::keyClicks(window.areaLetter(), QStringLiteral("z")); // refused: the crew stays
    QTest::keyClick(window.areaLetter(), Qt::Key_Return);
    // The exact warning text, which lists the allowed letters.
    EXPECT_EQ(dialogs.texts(), QStringList{"Wrong assignment. The area letters are A to H, X and Y, or 0 for none."});
    EXPECT_EQ(window.currentIndex(), 1);
    dialogs.messages.clear();
    window.showCrew(0);
    // Back on crew 1, the penalty field shows the 30 stored for letter C.
    EXPECT_EQ(window.areaPenalty()->text(), QStringLiteral("30"));

    // A letter that is not allowed: emptied, the penalty kept until the field is left again.
    type(window.areaLetter(), QStringLiteral("z"));
    window.navigator()->nextButton()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.texts(), QStringList{"Wrong assignment. The area letters are A to H, X and Y, or 0 for none."});
    EXPECT_EQ(window.areaLetter()->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), window.areaLetter());
    EXPECT_EQ(route->crew(1).TrbLndMetry[1], 30);
    // Leaving the now empty field for a fault box stores no letter, and the penalty drops to 0.
    window.fault(1)->setFocus();
    EXPECT_EQ(route->crew(1).TrbLndMetry[1], 0);

    // Crew 5 is a Low Time Crew: its tick takes the LTC value although the category is off.
    window.showCrew(3);
    // click() toggles the box and stores at once: fault 2 of landing 2 goes to TrbLnd[1][1] as 25,
    // and the file on disk already has it.
    window.fault(2)->click();
    EXPECT_EQ(route->crew(5).TrbLnd[1][1], 25);
    EXPECT_EQ(onDisk().routeCrews(1)[4].TrbLnd[1][1], 25);
    EXPECT_EQ(window.faultPenalty(2)->text(), QStringLiteral("25"));
    // Switching crews reloads the boxes: crew 1's is clear and crew 5's is set again.
    window.showCrew(0);
    EXPECT_FALSE(window.fault(2)->isChecked());
    window.showCrew(3);
    EXPECT_TRUE(window.fault(2)->isChecked());
    // A second click clears both the penalty and the TrbLndB flag.
    window.fault(2)->click();
    EXPECT_EQ(route->crew(5).TrbLnd[1][1], 0);
    EXPECT_FALSE(route->crew(5).TrbLndB[1][1]);
}

TEST_F(ScoringWindows, LandingMenuFollowsTheNumberOfLandings)
{
    // With one landing, the title has no number and the window for landing 2 does not open.
    EXPECT_EQ(landingWindowTitle(c.settings, 1), QStringLiteral("Landing"));
    EXPECT_FALSE(openLandingEntryWindow(c, 2, dialogs, nullptr));
    // With GDvePrist on, the first landing is numbered too. The group caption is padded with
    // spaces and has two spaces before No.
    c.settings.GDvePrist = true;
    EXPECT_EQ(landingWindowTitle(c.settings, 1), QStringLiteral("Landing No.1"));
    LandingEntryWindow window(c, 1, 1, dialogs);
    EXPECT_EQ(window.landingGroup()->title(), QStringLiteral("     Landing  No.1     "));
}

TEST_F(ScoringWindows, DebriefingFormsOfTheSelectedCrewsInStartingNumberOrder)
{
    // Every crew that takes part gets flown times before the debriefing windows open.
    for (int number : {1, 2, 3, 5, 6})
        route->flyOnTime(number);
    CourseState state;
    CourseContext context{c, dialogs, EvaluatorProgram{}, state};
    NoProgress progress;
    WindowGeometry geometry;
    std::vector<QStringList> printed;
    // Builds a window, sends its output to a capture that records the document's frPorSt texts,
    // selects the given rows, then previews or prints, and returns the dialog result.
    const auto open = [&](std::initializer_list<int> gridRows, bool preview) {
        DebriefingWindow window(context, progress, geometry);
        window.setOutput([&](const reports::Document& doc, bool isPreview, QWidget*) {
            EXPECT_EQ(isPreview, preview);
            printed.push_back(doc.textsOf(QStringLiteral("frPorSt")));
        });
        // Rows are selected one at a time in the order given. The printed order must still follow
        // starting numbers.
        for (int row : gridRows)
            window.grid()->selectionModel()->select(window.model()->index(row, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        window.previewOrPrint(preview);
        return window.result();
    };

    {
        // The list shows the five crews taking part, in starting-number order, without crew 7.
        DebriefingWindow window(context, progress, geometry);
        EXPECT_EQ(window.statusLine()->text(), kDebriefingHint);
        QStringList numbers;
        for (int row = 0; row < window.model()->rowCount(); ++row)
            numbers << window.model()->displayText(row, 0);
        EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "5", "6"}));
    }
    // With no row selected nothing is output, and an error asks for competitors.
    open({}, true);
    EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error), QStringList{"Select competitors!"});
    EXPECT_TRUE(printed.empty());
    {
        // The map too needs the crews to show.
        DebriefingWindow window(context, progress, geometry);
        // showMap with nothing selected raises the same error, which is now the second one.
        window.showMap();
        EXPECT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error), (QStringList{"Select competitors!", "Select competitors!"}));
    }

    // Rows 4, 1 and 3 are crews 6, 2 and 5. The forms come out as 2, 5, 6 and the window is
    // accepted.
    EXPECT_EQ(open({4, 1, 3}, false), QDialog::Accepted); // clicked 6, 2, 5
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], (QStringList{"Start sequence: 2", "Start sequence: 5", "Start sequence: 6"}));
}

TEST_F(ScoringWindows, DebriefingWindowsMapTickIsTheCompetitionsSettingAndIsSaved)
{
    CourseState state;
    CourseContext context{c, dialogs, EvaluatorProgram{}, state};
    NoProgress progress;
    WindowGeometry geometry;
    {
        // The map box starts from GMapaBL, which is false in a new competition. After ticking and
        // closing, both c and the reopened files hold true.
        DebriefingWindow window(context, progress, geometry);
        ASSERT_TRUE(window.mapBox());
        EXPECT_FALSE(window.mapBox()->isChecked());
        window.mapBox()->setChecked(true);
    }
    EXPECT_TRUE(c.settings.GMapaBL);
    Competition reopened;
    ASSERT_EQ(openCompetition(reopened, c.dir, dialogs), OpenOutcome::Opened);
    EXPECT_TRUE(reopened.settings.GMapaBL);
    // A new window reads the setting back. Unticking changes c.settings at once, while the window
    // is still open.
    DebriefingWindow again(context, progress, geometry);
    EXPECT_TRUE(again.mapBox()->isChecked());
    again.mapBox()->setChecked(false);
    EXPECT_FALSE(c.settings.GMapaBL);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).isEmpty());
}

TEST_F(ScoringWindows, WhatTheJudgesTypeGoesIntoTheHistoryAndItsButtonShowsTheCrewsLines)
{
    {
        PenaltiesWindow window(c, 1, PenaltyMode::HandOverTime, dialogs);
        activate(window);
        const QModelIndex handOver = window.grid()->currentIndex();
        ASSERT_TRUE(window.model()->setData(handOver, QStringLiteral("11:20:00"), Qt::EditRole));
    }
    PenaltiesWindow window(c, 1, PenaltyMode::Observation, dialogs);
    activate(window);
    type(window.entryField(cdsE::TrbFotoCP), QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QString shown;
    // The history dialog is modal, so click() below returns only after it closes. This zero-delay
    // timer runs inside the dialog's event loop, reads its text and closes it.
    QTimer::singleShot(0, [&] {
        auto* history = QApplication::activeModalWidget();
        // A failed ASSERT leaves only the lambda. shown stays empty, and the checks below then
        // fail.
        ASSERT_TRUE(history && history->objectName() == QLatin1String("crewHistory"));
        shown = history->findChild<QPlainTextEdit*>()->toPlainText();
        history->close();
    });
    window.historyButton()->click();
    // Each line gives the route, the crew, the field, and the old value followed by the new one.
    // Only crew 1's lines appear.
    EXPECT_TRUE(shown.contains(QStringLiteral("RED  1 Crew 1  Actual, point 9 LND  0 -> 11:20:00")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("RED  1 Crew 1  TP photos  0 -> 10"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Crew 2")));
}

TEST_F(ScoringWindows, EveryPointColumnShowsAFieldSizeValueUnclippedOnASmallScreen)
{
    // The window is shrunk to 1366 by 768 when it is larger. Each point column of both grid modes
    // must still show a value of its field size without clipping.
    const QSize screen(1366, 768);
    for (const PenaltyMode mode : {PenaltyMode::HandOverTime, PenaltyMode::CirclingAltitude}) {
        SCOPED_TRACE(int(mode));
        PenaltiesWindow window(c, 1, mode, dialogs);
        window.show();
        window.resize(window.size().boundedTo(screen));
        QApplication::processEvents();
        EXPECT_LE(window.width(), screen.width()) << "the window fits the screen";
        expectColumnsUnclipped(window.grid());
    }
}
