#pragma once

#include <functional>

namespace rd {

// Runs work(0) .. work(count - 1) on up to `threads` threads and waits;
// `finished(done)` is called on the calling thread as items finish (for a
// progress bar), never from the workers. `work` must be safe to run
// concurrently for different items.
void runInParallel(int count, int threads, const std::function<void(int)>& work,
                   const std::function<void(int done)>& finished = {});

} // namespace rd
