// Skipping the gate lines far from the track changes nothing: random and
// grazing flights give the same bytes with and without it.

#include "harness.h"

#include "course.h"
#include "line_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

using namespace testing_support;

namespace {

std::vector<std::vector<Row>> courses()
{
    return {
        {{0, 1, "T/O", 49.0, 16.0, 0, 5000},
         {0, 1, "T/O", 49.0, 16.001, 0, 5000},
         {1, 2, "SP", 49.1, 16.0, 500, 5000},
         {2, 4, "TP1", 49.2, 16.0, 500, 5000},
         {3, 3, "CP", 49.2, 16.1, 500, 5000},
         {4, 4, "TP2", 49.2, 16.2, 500, 5000, 90},
         {5, 7, "iSP", 49.1, 16.2, 500, 5000},
         {6, 6, "iFP", 49.05, 16.3, 500, 5000},
         {7, 5, "FP", 49.0, 16.2, 500, 5000},
         {8, 8, "LND", 49.0, 16.1},
         {8, 8, "LND", 49.0, 16.101}},
        // West of Greenwich and south: the longitude offset, and an arc.
        {{0, 1, "T/O", -33.0, -0.2, 0, 5000},
         {0, 1, "T/O", -33.0, -0.199, 0, 5000},
         {1, 2, "SP", -32.9, -0.2, 500, 5000},
         {2, 4, "TP1", -32.8, -0.2, 500, 5000, 0, -32.8, -0.1, 1},
         {3, 4, "TP2", -32.8, 0.0, 500, 5000, 0, -32.8, -0.1, 0},
         {4, 5, "FP", -32.95, 0.05, 500, 5000},
         {5, 8, "LND", -33.0, -0.1},
         {5, 8, "LND", -33.0, -0.099}},
    };
}

struct Endpoints {
    double lat0, lon0, lat1, lon1; // degrees, before the longitude offset
};

// The time gates and extended lines the evaluator builds for the course.
std::vector<Endpoints> linesOf(const std::string& text)
{
    std::FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    const gateeval::Course course = *gateeval::readCourse(f, true, false);
    std::fclose(f);
    std::vector<Endpoints> lines;
    auto deg = [](double r) { return r * 180.0 / 3.14159265358979323846; };
    for (int i = 0; i <= course.last; ++i) {
        for (const gateeval::Line* l : {&course.at(i).timeGate, &course.at(i).extendedLine})
            lines.push_back({deg(l->from.lat), deg(l->from.lon) - course.lonOffsetDeg, deg(l->to.lat),
                             deg(l->to.lon) - course.lonOffsetDeg});
    }
    return lines;
}

// Wanders from point to point with random turns, circles and gaps, and now
// and then runs along one of the gate lines, across its end or through it.
std::string randomFlight(const std::vector<Row>& rows, const std::vector<Endpoints>& lines, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Track t(rows[0].lat - 0.01, rows[0].lon, 9 * 3600);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (unit(random) < 0.5) {
            const Endpoints& l = lines[static_cast<size_t>(unit(random) * static_cast<double>(lines.size()))];
            const double over = unit(random) * 2.0 - 0.5; // beyond either end too
            t.flyTo(l.lat0 + (l.lat0 - l.lat1) * 0.5, l.lon0 + (l.lon0 - l.lon1) * 0.5, 90)
                .flyTo(l.lat1 + (l.lat1 - l.lat0) * over, l.lon1 + (l.lon1 - l.lon0) * over, 40 + 100 * unit(random));
        }
        if (unit(random) < 0.2)
            t.circle(unit(random) * 360.0, 200 + 400 * unit(random), 20 + static_cast<int>(40 * unit(random)));
        if (unit(random) < 0.1)
            t.skip(11 + static_cast<int>(20 * unit(random)));
        t.altitude(unit(random) < 0.2 ? 300 : 1500);
        t.flyTo(rows[i].lat + (unit(random) - 0.5) * 0.004, rows[i].lon + (unit(random) - 0.5) * 0.004,
                60 + 80 * unit(random));
    }
    return t.text();
}

} // namespace

TEST(FarLines, SkippingFarLinesGivesTheSameBytes)
{
    int flights = 0, passages = 0;
    for (const auto& rows : courses()) {
        const std::string course = courseText({}, rows);
        const auto lines = linesOf(course);
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const std::string flight = randomFlight(rows, lines, seed);
            for (bool turnVariant : {false, true}) {
                const Evaluation pruned = evaluateInMemory(course, flight, turnVariant, "01.igc", true);
                const Evaluation full = evaluateInMemory(course, flight, turnVariant, "01.igc", false);
                ASSERT_EQ(pruned.result, full.result) << "seed " << seed;
                ASSERT_EQ(pruned.log, full.log) << "seed " << seed;
                ++flights;
                for (const auto& l : full.log)
                    passages += l.rfind("G ", 0) == 0 || l.rfind("L ", 0) == 0 || l.rfind("QQ ", 0) == 0;
            }
        }
    }
    EXPECT_EQ(flights, 160);
    EXPECT_GT(passages, 500); // the flights do cross lines, not only miss them
}
