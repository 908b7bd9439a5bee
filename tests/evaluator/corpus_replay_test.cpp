// Every input the fuzzers keep (seeds and mended findings) read again by
// both readers: they must end normally with well-formed output.

#include "harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace testing_support;

namespace {
// Reads each file directly under the corpus folder named by `kind` whole, in binary mode so line
// endings reach the readers unchanged; the order follows directory iteration, which
// std::filesystem leaves unspecified.
std::vector<std::string> inputs(const char* kind)
{
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GATEEVAL_FUZZ_CORPUS) + "/" + kind)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        out.push_back(s.str());
    }
    return out;
}
} // namespace

TEST(FuzzCorpus, CourseInputsGiveLegLinesAndResultLinesOfTheirLength)
{
    const auto courses = inputs("course");
    ASSERT_FALSE(courses.empty());
    const std::string flight = Track(49.0, 16.0, 36000).flyTo(49.2, 16.0, 90).text();
    for (const std::string& c : courses) {
        const Evaluation e = evaluateInMemory(c, flight, true);
        // A result line is an 8-character head and then one 31-character block per course point,
        // so its length minus 8 divides by 31; with eight points that is 8 + 248 = 256.
        EXPECT_EQ((e.result.size() - 8) % 31, 0u);
        EXPECT_EQ(e.result.find_first_of("\r\n"), std::string::npos);
    }
}

TEST(FuzzCorpus, LoggerInputsGiveAResultLineOverTheSeedCourse)
{
    const auto loggers = inputs("logger");
    const auto courses = inputs("course");
    ASSERT_FALSE(loggers.empty());
    for (const std::string& l : loggers) {
        const Evaluation e = evaluateInMemory(courses.front(), l, false);
        // Even a logger input with nothing readable must still give the 8-character head.
        EXPECT_GE(e.result.size(), 8u);
        for (const std::string& line : e.log)
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    }
}
