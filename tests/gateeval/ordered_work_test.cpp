// Work done side by side is handed over in list order, and stops when asked.

#include "ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

TEST(OrderedWork, ResultsComeInIndexOrderWhateverFinishesFirst)
{
    for (int threads : {1, 3, 8}) {
        std::vector<size_t> taken;
        const std::function<size_t(size_t)> work = [](size_t i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(i % 2 ? 1 : 6)); // odd ones finish first
            return i;
        };
        const std::function<bool(size_t&)> take = [&](size_t& i) {
            taken.push_back(i);
            return true;
        };
        gateeval::runInOrder<size_t>(20, threads, work, take);
        std::vector<size_t> expected(20);
        for (size_t i = 0; i < 20; ++i)
            expected[i] = i;
        EXPECT_EQ(taken, expected) << threads << " threads";
    }
}

TEST(OrderedWork, StopsAtTheFirstRefusedResult)
{
    std::atomic<size_t> started{0};
    std::vector<size_t> taken;
    const std::function<size_t(size_t)> work = [&](size_t i) {
        ++started;
        return i;
    };
    const std::function<bool(size_t&)> take = [&](size_t& i) {
        taken.push_back(i);
        return i != 3;
    };
    gateeval::runInOrder<size_t>(1000, 4, work, take);
    EXPECT_EQ(taken, (std::vector<size_t>{0, 1, 2, 3}));
    EXPECT_LT(started.load(), 1000u); // only a few ahead of the refusal were started
}
