/*
 * Checks the route-number rules and the route button captions on the four routes. Also checks
 * KeySequence, which counts one firing each time the typed keys complete its word.
 */
#include "shell/key_sequence.h"
#include "workflows/route_number_workflows.h"

#include "gtest_qt.h"

#include <gtest/gtest.h>

using namespace rd;

TEST(RouteNumbers, OneMessagePerRouteWhoseNumberLaterRouteRepeats)
{
    struct Case {
        qint16 numbers[4];
        std::vector<int> wrong;
    };
    // Routes count from 1. In {3,1,2,2} only route 3 is wrong, because route 4 repeats its number.
    // In {1,1,1,2} routes 1 and 2 are wrong, each repeated by a later route. The last route is
    // never reported.
    const Case cases[] = {
        {{1, 2, 3, 4}, {}},  {{4, 3, 2, 1}, {}},        {{1, 1, 1, 2}, {1, 2}},
        {{1, 2, 3, 1}, {1}}, {{2, 2, 2, 2}, {1, 2, 3}}, {{3, 1, 2, 2}, {3}},
    };
    for (const Case& c : cases) {
        Settings settings;
        // The four numbers go into the GPorCisEt array, one per route.
        std::copy(std::begin(c.numbers), std::end(c.numbers), settings.GPorCisEt);
        ScriptedDialogs dialogs;
        // Returns true only when no route is wrong, and shows one message per wrong route.
        EXPECT_EQ(checkRouteNumbers(settings, dialogs), c.wrong.empty());
        EXPECT_EQ(routesWithRepeatedNumber(settings), c.wrong);
        EXPECT_EQ(dialogs.texts(), QStringList(qsizetype(c.wrong.size()), QStringLiteral("Wrong route number.")));
    }
}

TEST(RouteNumbers, ButtonCaptionsCarryTheNumber)
{
    // The & marks a mnemonic letter, and the second argument is the number shown after the colour.
    EXPECT_EQ(routeButtonCaption(1, 3), QStringLiteral("RE&D route = 3"));
    EXPECT_EQ(routeButtonCaption(2, 1), QStringLiteral("GREE&N route = 1"));
    EXPECT_EQ(routeButtonCaption(3, 2), QStringLiteral("&BLUE route = 2"));
    EXPECT_EQ(routeButtonCaption(4, 4), QStringLiteral("&YELLOW route = 4"));
}

TEST(KeySequence, FiresOnTheWholeWordOnlyAndStartsAgainOnItsFirstLetter)
{
    // Sums what feed returns for each key, giving how many times the word was completed.
    auto typed = [](const QString& word, const QString& keys) {
        KeySequence sequence(word);
        int fired = 0;
        for (QChar key : keys)
            fired += sequence.feed(key);
        return fired;
    };
    EXPECT_EQ(typed(QStringLiteral("3tab"), QStringLiteral("3tab")), 1);
    EXPECT_EQ(typed(QStringLiteral("3tab"), QStringLiteral("3tb")), 0);
    EXPECT_EQ(typed(QStringLiteral("3tab"), QStringLiteral("3ta3tab")), 1); // a fresh start
    EXPECT_EQ(typed(QStringLiteral("3tab"), QStringLiteral("3txaxb")), 1);  // other keys pass by
    // Upper-case keys still match the lower-case word.
    EXPECT_EQ(typed(QStringLiteral("ladim"), QStringLiteral("LADIM")), 1);
    // The 'l' of the second word starts the sequence again, so only that word fires.
    EXPECT_EQ(typed(QStringLiteral("ladim"), QStringLiteral("laim ladim")), 1);
}
