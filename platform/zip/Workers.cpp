/*
 * Starts fresh threads for each batch and joins them before returning, with the forced limit as
 * the only state kept between calls. The job count only sets how many times the callable runs; the
 * callable itself must share out the jobs.
 */
#include "platform/zip/Workers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr unsigned kMaxWorkers = 8;
std::atomic<unsigned> forcedLimit{0};

// An exception leaving a thread's function would end the process, and one on the calling thread
// would skip the joins.
void runGuarded(const std::function<void()>& worker) {
    try {
        worker();
    } catch (const std::exception& e) {
        log(std::string("workers: a job failed: ") + e.what());
    } catch (...) {
        log("workers: a job failed");
    }
}

}  // namespace

unsigned workerLimit() {
    // A forced limit is not clamped: 12 gives 12.
    if (const unsigned forced = forcedLimit.load()) return forced;
    // hardware_concurrency may answer 0 when it cannot tell.
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
}

void setWorkerLimit(unsigned n) {
    forcedLimit.store(n);
}

unsigned workerCount(std::size_t jobs) {
    if (jobs <= 1) return 1;
    return static_cast<unsigned>(std::min<std::size_t>(jobs, workerLimit()));
}

void runOnWorkers(std::size_t jobs, const std::function<void()>& worker) {
    if (jobs == 0) return;
    const unsigned count = workerCount(jobs);
    std::vector<std::thread> threads;
    // jobs is at least 1 here, so count - 1 cannot wrap.
    threads.reserve(count - 1);
    for (unsigned t = 1; t < count; ++t) {
        try {
            threads.emplace_back(runGuarded, std::cref(worker));
        } catch (const std::exception& e) {
            // The workers already running, and this thread, share out the jobs.
            log(std::string("workers: cannot start a thread: ") + e.what());
            break;
        }
    }
    runGuarded(worker);
    for (std::thread& t : threads) t.join();
}

}  // namespace platform
