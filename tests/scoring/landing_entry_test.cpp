/*
 * Enters landing results into a crew record. An area letter and a ticked landing fault each set
 * their penalty from the settings of that moment. Each entry returns an empty text on success or
 * the message of its refusal, and a refusal leaves the record as it was. landingExists tells which
 * landing numbers the settings allow.
 */
#include "scoring/landing_entry.h"

#include "scoring_route.h"

#include <gtest/gtest.h>

using namespace rd;

TEST(LandingEntry, AreaLetterSetsItsPenaltyOrIsRefused)
{
    Competition c;
    ScoringRoute r(c);
    const int crew = r.addCrew(1);
    // The letters index GArea from A at 0, so index 2 is C.
    c.settings.GArea[2] = 33; // C
    const struct {
        const char* typed;
        const char* stored;
        int penalty;
        const char* message;
    } cases[] = {
        {"c", "C", 33, ""},
        {"x", "X", 60, ""},
        {"0", "0", 0, ""},
        {"Y", "Y", 120, ""},
        {"", "", 0, ""},
        {"Z", "", 0, "Wrong assignment. The area letters are A to H, X and Y, or 0 for none."},
        {"h", "H", 120, ""},
        {"AB", "H", 120,
         "Wrong assignment. The area letters are A to H, X and Y, or 0 for none."}, // a refusal keeps what was there
    };
    // All cases work on the same crew in order. So "Z" keeps the empty letter left by the case
    // before, and "AB" keeps "H".
    for (const auto& k : cases) {
        EXPECT_EQ(enterAreaLetter(c, 1, crew, 1, QString::fromLatin1(k.typed)), QString::fromLatin1(k.message))
            << k.typed;
        // A lower-case letter is stored in upper case.
        EXPECT_EQ(r.crew(1).AreaLetter[0], QString::fromLatin1(k.stored)) << k.typed;
        EXPECT_EQ(r.crew(1).TrbLndMetry[0], k.penalty) << k.typed;
    }
    EXPECT_EQ(r.crew(1).TrbLndMetry[1], 0) << "landing No.2 untouched";
}

// The arguments are one-based and the arrays zero-based, so landing 2, fault 2 lands in
// TrbLnd[1][1]. The low-time crew gets GPWRB and its low-time flag even with the category off.
TEST(LandingEntry, FaultTakesTheConstantOfTheMomentAndTheCrewsOwnCategory)
{
    Competition c;
    ScoringRoute r(c);
    const int normal = r.addCrew(1);
    const int lowTime = r.addCrew(2, 100, true);
    c.settings.GPWR = 50;
    c.settings.GPWRB = 25;
    ASSERT_FALSE(c.settings.GUkaz_2_Cat);
    EXPECT_EQ(enterLandingFault(c, 1, normal, 2, 2, true), QString());
    EXPECT_EQ(enterLandingFault(c, 1, lowTime, 2, 2, true), QString());
    EXPECT_EQ(r.crew(1).TrbLnd[1][1], 50);
    EXPECT_EQ(r.crew(2).TrbLnd[1][1], 25) << "the crew's own mark, even with the category off";
    EXPECT_TRUE(r.crew(2).TrbLndB[1][1]);

    // Raising GPWR changes nothing stored until the fault is ticked again. Unticking it sets the
    // penalty to 0 and clears the flag.
    c.settings.GPWR = 80; // entered penalties keep their value until ticked again
    EXPECT_EQ(r.crew(1).TrbLnd[1][1], 50);
    enterLandingFault(c, 1, normal, 2, 2, true);
    EXPECT_EQ(r.crew(1).TrbLnd[1][1], 80);
    enterLandingFault(c, 1, normal, 2, 2, false);
    EXPECT_EQ(r.crew(1).TrbLnd[1][1], 0);
    EXPECT_FALSE(r.crew(1).TrbLndB[1][1]);

    // A constant beyond the field (a hand-edited settings file) is refused whole.
    c.settings.GAbn = 20000;
    // 20000 lies outside 0 to 9999, so nothing is set. The message names the field of landing 1,
    // fault 6.
    const QString refused = enterLandingFault(c, 1, normal, 1, 6, true);
    EXPECT_TRUE(refused.contains(QStringLiteral("TrbLnd16")) && refused.contains(QStringLiteral("0 to 9999")))
        << refused.toStdString();
    EXPECT_FALSE(r.crew(1).TrbLndB[0][5]);
}

// Default settings allow one landing. GDvePrist adds a second, and no third is ever allowed.
TEST(LandingEntry, SecondLandingOnlyWithTwoLandings)
{
    Settings s;
    EXPECT_TRUE(landingExists(s, 1));
    EXPECT_FALSE(landingExists(s, 2));
    s.GDvePrist = true;
    EXPECT_TRUE(landingExists(s, 2));
    EXPECT_FALSE(landingExists(s, 3));
}
