#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace gateeval {

// Runs work(0) .. work(count - 1) on up to `threads` threads and hands each
// result to take() on the calling thread, strictly in index order. take()
// returns false to stop: nothing after that result is taken. Workers run
// at most a few items ahead of take(), so finished results waiting for an
// earlier slow one stay few.
template <class Result>
void runInOrder(size_t count, int threads, const std::function<Result(size_t)>& work,
                const std::function<bool(Result&)>& take)
{
    if (threads <= 1 || count <= 1) {
        for (size_t i = 0; i < count; ++i) {
            Result r = work(i);
            if (!take(r))
                return;
        }
        return;
    }
    const size_t workers = std::min(count, static_cast<size_t>(threads));
    const size_t ahead = 4 * workers;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<Result>> done(count);
    size_t next = 0, taken = 0;
    bool stop = false;

    auto worker = [&] {
        for (;;) {
            size_t i = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || next >= count || next < taken + ahead; });
                if (stop || next >= count)
                    return;
                i = next++;
            }
            Result r = work(i);
            {
                std::lock_guard lock(mutex);
                done[i] = std::move(r);
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (size_t t = 0; t < workers; ++t)
        pool.emplace_back(worker);

    for (size_t i = 0; i < count; ++i) {
        std::optional<Result> r;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return done[i].has_value(); });
            r.swap(done[i]);
        }
        const bool more = take(*r);
        {
            std::lock_guard lock(mutex);
            taken = i + 1;
            stop = !more;
        }
        changed.notify_all();
        if (!more)
            break;
    }
    for (std::thread& t : pool)
        t.join();
}

} // namespace gateeval
