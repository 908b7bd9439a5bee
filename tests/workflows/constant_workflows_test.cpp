/*
 * Tests the workflows behind the constants window. They cover the integer-constant descriptors
 * (defaults inside their limits, the total count), input masks and shown texts for each decimal
 * separator, and leaving a text box (stored value, error, shown text, course redraw). They also
 * cover closing the window, which writes the settings file and later copies the variation to the
 * crews, and deriving the time difference from a time zone. Text constants are looked up by
 * control name through a local helper.
 */
#include "workflows/constant_workflows.h"

#include "competition_fixture.h"
#include "data/settings_line.h"
#include "gtest_qt.h"

#include <gtest/gtest.h>

using namespace rd;

namespace {

// Linear search by control name. An unknown name throws runtime_error carrying the name, which
// Google Test reports as a failure of the test.
const TextConstant& text(const char* control)
{
    for (const TextConstant& constant : textConstants())
        if (constant.control == QLatin1String(control))
            return constant;
    throw std::runtime_error(control);
}

} // namespace

TEST(Constants, DescriptorsCarryTheLimitsAndDefaultsOfANewCompetition)
{
    const Settings defaults;
    int boxes = 0;
    auto check = [&](const ConstantGroup& group) {
        for (const ConstantRow& row : group.rows)
            for (const IntConstant& box : row.boxes) {
                ++boxes;
                // get() reads the field from a default-built Settings, so each descriptor's
                // defaultValue must match the Settings initialiser.
                EXPECT_EQ(box.get(defaults), box.defaultValue) << box.control.toStdString();
                EXPECT_LE(box.minimum, box.defaultValue) << box.control.toStdString();
                EXPECT_GE(box.maximum, box.defaultValue) << box.control.toStdString();
            }
    };
    for (const ConstantGroup& group : flightConstantGroups())
        check(group);
    check(landingPenaltyGroup());
    check(landingAreaGroup());
    // 53 boxes in total: adding or removing any box changes this count.
    EXPECT_EQ(boxes, 2 + 8 + 10 + 9 + 14 + 10);

    // The LTC twin of the timed-CP penalty stops at 100, its plain twin at 1000.
    const ConstantRow& timed = flightConstantGroups().at(2).rows.at(2);
    EXPECT_EQ(timed.boxes.at(0).maximum, 1000);
    EXPECT_EQ(timed.boxes.at(1).maximum, 100);
    EXPECT_TRUE(timed.boxes.at(1).ltc);
}

TEST(Constants, MasksAndShownTextsFollowTheDecimalSeparator)
{
    Settings s;
    // In a Qt input mask, 9 requires a digit and ";_" shows blanks as underscores. So "9,99"
    // demands one digit, the separator and two decimals.
    EXPECT_EQ(inputMask(TextConstant::Kind::Decimal, QLatin1Char(',')), QStringLiteral("9,99;_"));
    EXPECT_EQ(inputMask(TextConstant::Kind::Decimal, QLatin1Char('.')), QStringLiteral("9.99;_"));
    EXPECT_EQ(inputMask(TextConstant::Kind::ThreeDigits, QLatin1Char(',')), QStringLiteral("999;_"));
    // Stored values use a dot, and the shown text swaps in the chosen separator, so a stored 2.00
    // shows as "2,00".
    EXPECT_EQ(displayText(text("meSirLinSP"), s, QLatin1Char(',')), QStringLiteral("2,00"));
    EXPECT_EQ(displayText(text("meSirBrTO"), s, QLatin1Char(',')), QStringLiteral("200"));
    // Three-digit constants keep their leading zero: 45 is shown as "045".
    EXPECT_EQ(displayText(text("meCasPoCP"), s, QLatin1Char('.')), QStringLiteral("045"));
}

TEST(Constants, LeavingATextBox)
{
    struct Case {
        const char* control;
        QChar decimal;
        const char* typed;
        const char* remembered;
        const char* stored; // nullptr: refused, the previous value kept
        const char* display;
        bool refresh;
    };
    const Case cases[] = {
        {"meSirLinTP", ',', "2,5", "3,00", "2.50", "2,50", false}, // two decimals, no drawing refresh
        {"meSirLinTP", '.', "2.5", "3.00", "2.50", "2.50", false},
        {"meSirLinTP", ',', ",5", "3,00", nullptr, "3,00", false}, // no digit before the separator
        {"mePolomerTP", ',', "0,2", "0,01", "0.20", "0,20", false},
        {"meSirBrLet", ',', "1,50", "1,00", "1.50", "1,50", true},  // a changed width redraws the course
        {"meSirBrLet", ',', "1,00", "1,00", "1.00", "1,00", false}, // entered and left unchanged
        {"meSirBrTO", ',', "250", "200", "250", "250", true},
        {"meSirBrTO", ',', "25", "200", nullptr, "200", false}, // half filled
        {"meCasPoCP", '.', "060", "045", "060", "060", false},
    };
    for (const Case& c : cases) {
        Settings s;
        const TextConstant& constant = text(c.control);
        // member points to a QString field of Settings. The value before leaving is kept to check
        // that a refused entry changes nothing.
        const QString before = s.*constant.member;
        // remembered is the text the box held when it was entered. Among these cases, a refresh is
        // expected only for meSirBrLet and meSirBrTO, and only when the value differs from it.
        const TextLeaveResult r =
            leaveTextConstant(constant, s, QString::fromLatin1(c.typed), QString::fromLatin1(c.remembered), c.decimal);
        const QString label = QStringLiteral("%1 '%2'").arg(c.control, c.typed);
        EXPECT_EQ(s.*constant.member, c.stored ? QString::fromLatin1(c.stored) : before) << label;
        // An error is reported exactly when the entry is refused.
        EXPECT_EQ(r.error.isEmpty(), c.stored != nullptr) << label;
        EXPECT_EQ(r.display, QString::fromLatin1(c.display)) << label;
        EXPECT_EQ(r.refreshCourseDrawings, c.refresh) << label;
    }
}

// The first close writes the settings file (category flag and GDekl 4) without touching the crews.
// The second close copies GDekl into every route's crews.
TEST(Constants, ClosingTakesTheCategoryWritesSettingsAndCopiesAfterTheVariationWasLeft)
{
    Installation inst;
    const QString dir = inst.makeCompetition("races", "Cup");
    Competition competition;
    ScriptedDialogs dialogs;
    ASSERT_EQ(openCompetition(competition, dir, dialogs), OpenOutcome::Opened);

    competition.settings.GDekl = 4;
    closeConstantsWindow(competition, true, false, dialogs);
    // Still 0 for crew 0 of route 1: the first close does not copy the variation.
    EXPECT_EQ(competition.routeCrews(1)[0].Dekl, 0);
    Settings stored;
    readSettingsFile(dir, stored);
    EXPECT_TRUE(stored.GUkaz_2_Cat);
    EXPECT_EQ(stored.GDekl, 4);

    closeConstantsWindow(competition, false, true, dialogs);
    for (int route = 1; route <= 4; ++route)
        EXPECT_EQ(competition.routeCrews(route)[98].Dekl, 4);
    EXPECT_TRUE(dialogs.messages.empty());
}

// In July Prague is two hours ahead of UTC and is stored. Kolkata's offset includes half an hour,
// so it is refused, the stored 2 stays, and exactly one error dialog says "whole hours only".
TEST(Constants, TimeDifferenceFromAZoneIsStoredOrRefusedKeepingTheOldValue)
{
    Settings settings;
    ScriptedDialogs dialogs;
    EXPECT_EQ(storeTimeDifferenceOfZone(settings, "Europe/Prague", QDate(2026, 7, 15), dialogs), 2);
    EXPECT_EQ(settings.GDifCas, 2);
    EXPECT_EQ(storeTimeDifferenceOfZone(settings, "Asia/Kolkata", QDate(2026, 7, 15), dialogs), std::nullopt);
    EXPECT_EQ(settings.GDifCas, 2);
    ASSERT_EQ(dialogs.texts(ScriptedDialogs::Kind::Error).size(), 1);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogs::Kind::Error).first().contains("whole hours only"));
}
