/*
 * Checks suggestedOutputPath: the file goes into an Output folder under the competition directory,
 * with or without a trailing slash. Its name starts with that directory's last name, then the
 * title with slash, colon, quote, asterisk and question mark made underscores, then the date. An
 * empty title drops its part.
 */
#include "common/output_names.h"

#include <gtest/gtest.h>

using namespace rd;

TEST(OutputNames, CompetitionListAndDateWithTheCharactersNoFileSystemTakes)
{
    const QDate day(2026, 6, 14);
    EXPECT_EQ(suggestedOutputPath("/c/Cup/", "Results of the RED route", day, ".csv"),
              "/c/Cup/Output/Cup - Results of the RED route - 2026-06-14.csv");
    EXPECT_EQ(suggestedOutputPath("/c/Cup", "Pilot / Navigator: \"A*B\"?", day, ".pdf"),
              "/c/Cup/Output/Cup - Pilot _ Navigator_ _A_B__ - 2026-06-14.pdf");
    EXPECT_EQ(suggestedOutputPath("/c/Cup", "", day, ".html"), "/c/Cup/Output/Cup - 2026-06-14.html");
}
