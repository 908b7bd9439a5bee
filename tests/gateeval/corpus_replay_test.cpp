// Every input the fuzzers keep (seeds and mended findings) read again by
// both readers: they must end normally with well-formed output.

#include "harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace testing_support;

namespace {
// `name` tags failure messages and decides through wide() whether refusal is expected.
struct Input {
    std::string name;
    std::string bytes;
};

std::vector<Input> inputs(const char* kind)
{
    std::vector<Input> out;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GATEEVAL_FUZZ_CORPUS) + "/" + kind)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        out.push_back({entry.path().filename().string(), s.str()});
    }
    return out;
}

// Inputs in UTF-16 are refused whole; every other one is read.
bool wide(const Input& input)
{
    // Goes by the file name only: any name holding "utf16" counts as wide.
    return input.name.find("utf16") != std::string::npos;
}
} // namespace

TEST(FuzzCorpus, CourseInputsGiveLegLinesAndResultLinesOfTheirLength)
{
    const auto courses = inputs("course");
    ASSERT_FALSE(courses.empty());
    const std::string flight = Track(49.0, 16.0, 36000).flyTo(49.2, 16.0, 90).text();
    for (const Input& c : courses) {
        const Evaluation e = evaluateInMemory(c.bytes, flight, true);
        // A course is refused exactly when it is a wide input, never otherwise.
        EXPECT_EQ(e.refused, wide(c)) << c.name;
        // A refused course gives no result line to check.
        if (e.refused)
            continue;
        EXPECT_EQ((e.result.size() - 8) % 31, 0u) << c.name;
        EXPECT_EQ(e.result.find_first_of("\r\n"), std::string::npos) << c.name;
    }
}

TEST(FuzzCorpus, LoggerInputsGiveAResultLineOverTheSeedCourse)
{
    const auto loggers = inputs("logger");
    ASSERT_FALSE(loggers.empty());
    // The fixed seed course route.txt, so each logger input is read over the same course whatever
    // the directory order.
    std::ifstream in(std::string(GATEEVAL_FUZZ_CORPUS) + "/course/route.txt", std::ios::binary);
    std::stringstream course;
    course << in.rdbuf();
    for (const Input& l : loggers) {
        const Evaluation e = evaluateInMemory(course.str(), l.bytes, false);
        EXPECT_EQ(e.refused, wide(l)) << l.name;
        // Unlike courses, a refused logger input is still expected to give at least the
        // 8-character head.
        EXPECT_GE(e.result.size(), 8u) << l.name;
        for (const std::string& line : e.log)
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << l.name;
    }
}
