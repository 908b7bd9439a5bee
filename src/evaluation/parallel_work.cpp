/*
 * Hands the indexes 0 .. count - 1 out from a shared atomic counter to a pool of threads. The
 * calling thread waits on a condition variable and passes the progress to `finished`. The count of
 * finished items is guarded by the mutex, and the waiter reads it only under that mutex.
 */
#include "evaluation/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace rd {

void runInParallel(int count, int threads, const std::function<void(int)>& work,
                   const std::function<void(int done)>& finished)
{
    if (count <= 0)
        return;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    int done = 0;
    auto worker = [&] {
        // Each next++ hands one index to one worker; a worker stops at its first index at or past
        // count.
        for (int i = next++; i < count; i = next++) {
            work(i);
            const std::lock_guard lock(mutex);
            ++done;
            changed.notify_one();
        }
    };
    std::vector<std::thread> pool;
    // Example: 8 threads for 3 items start 3 threads; 0 or fewer threads still start one.
    for (int t = 0; t < std::clamp(threads, 1, count); ++t)
        pool.emplace_back(worker);
    int told = 0;
    for (;;) {
        std::unique_lock lock(mutex);
        // The 50 ms timeout guards against a missed notification. Several items may finish between
        // wake-ups, so `finished` can skip values, but it always ends with count.
        changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return done != told; });
        const int now = done;
        lock.unlock();
        if (now != told && finished)
            finished(now);
        told = now;
        if (now == count)
            break;
    }
    for (std::thread& t : pool)
        t.join();
}

} // namespace rd
