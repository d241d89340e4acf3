/*
 * Collects callables under a mutex and runs them in posting order on the thread that calls
 * runPosted.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Guarded.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(work));
}

void MainThreadQueue::runPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Emptying posted_ here lets the work run unlocked, so it can call post itself without
        // deadlocking.
        work.swap(posted_);
    }
    for (auto& w : work) detail::guarded("posted work", "main thread queue", w);
}

}  // namespace engine
