/*
 * Pins down the field helpers Carka, PrvniZnak and UprStr by example on short strings; the
 * positions the assertions expect are 1-based.
 */
#include "common/text_helpers.h"

#include <gtest/gtest.h>

using namespace rd;

TEST(TextHelpers, CarkaFindsTheFieldAfterTheNthComma)
{
    const QString line = QStringLiteral("ab,cde,f");
    // In "ab,cde,f" the first comma is at position 3, so Carka gives 4, where "cde" starts; the
    // second comma is at 7, giving 8. Asking past the last comma returns 222.
    EXPECT_EQ(Carka(line, 1), 4);
    EXPECT_EQ(Carka(line, 2), 8);
    EXPECT_EQ(Carka(line, 3), 222); // fewer commas than asked
    EXPECT_EQ(Carka(QStringLiteral(",,"), 2), 3);
}

TEST(TextHelpers, PrvniZnakStopsAtTheLastSeparator)
{
    const QString line = QStringLiteral("07_1_x_");
    // In "07_1_x_" the underscores sit at 3, 5 and 7: the first gives 4, the third gives 8, and
    // asking for the ninth also gives 8. A string without any underscore gives 1.
    EXPECT_EQ(PrvniZnak(line, 1), 4);
    EXPECT_EQ(PrvniZnak(line, 3), 8);
    EXPECT_EQ(PrvniZnak(line, 9), 8);
    EXPECT_EQ(PrvniZnak(QStringLiteral("none"), 2), 1);
}

TEST(TextHelpers, UprStrDropsSuperfluousZeros)
{
    const std::pair<const char*, const char*> cases[] = {
        {"12.500", "12.5"}, {"12.000", "12.0"}, {"7.25", "7.25"}, {"3.00", "3.0"}, {"100", "1"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(UprStr(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}
