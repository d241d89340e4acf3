#include "platform/workers/Workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {

constexpr unsigned kMaxWorkers = 8;
std::atomic<unsigned> forcedLimit{0};

void runGuarded(const std::function<void()>& worker) {
    try {
        worker();
    } catch (const std::exception& e) {
        log(std::string("workers: a job failed: ") + e.what());
    } catch (...) {
        log("workers: a job failed");
    }
}

// One batch as the pool sees it. Guarded by the pool's mutex.
struct Batch {
    const std::function<void()>* worker = nullptr;
    unsigned running = 0;  // pool threads inside worker right now
    bool closed = false;   // the caller has finished: helpers not yet begun are dropped
    std::condition_variable done;
};

// Threads that wait for helper slots of batches. At most kMaxWorkers - 1 are
// ever started (the calling thread is the last worker of every batch); they are
// started as batches ask for them and joined when the process ends.
class Pool {
  public:
    ~Pool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    void run(unsigned helpers, const std::function<void()>& worker) {
        auto batch = std::make_shared<Batch>();
        batch->worker = &worker;
        {
            std::lock_guard lock(mutex_);
            growTo(helpers);
            for (unsigned i = 0; i < helpers; ++i) slots_.push_back(batch);
        }
        wake_.notify_all();
        runGuarded(worker);
        std::unique_lock lock(mutex_);
        // Helper slots no pool thread has taken yet are run here, one after the
        // other: a worker that ends early (one that threw) leaves jobs behind,
        // and a worker run after the jobs are gone returns at once.
        for (auto slot = std::find(slots_.begin(), slots_.end(), batch); slot != slots_.end();
             slot = std::find(slots_.begin(), slots_.end(), batch)) {
            slots_.erase(slot);
            lock.unlock();
            runGuarded(worker);
            lock.lock();
        }
        batch->closed = true;
        // Only helpers already inside the worker are waited for; each leaves as
        // soon as the shared job counter runs out.
        batch->done.wait(lock, [&] { return batch->running == 0; });
    }

  private:
    // Called with the mutex held.
    void growTo(unsigned helpers) {
        while (threads_.size() < helpers) {
            try {
                threads_.emplace_back([this] { loop(); });
            } catch (const std::exception& e) {
                // The threads already running, and the caller, share out the jobs.
                log(std::string("workers: cannot start a thread: ") + e.what());
                return;
            }
        }
    }

    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !slots_.empty(); });
            if (stopping_) return;
            std::shared_ptr<Batch> batch = std::move(slots_.front());
            slots_.pop_front();
            if (batch->closed) continue;
            ++batch->running;
            lock.unlock();
            runGuarded(*batch->worker);
            lock.lock();
            if (--batch->running == 0) batch->done.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Batch>> slots_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

unsigned workerLimit() {
    if (const unsigned forced = forcedLimit.load()) return std::min(forced, kMaxWorkers);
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
    if (count == 1) {
        runGuarded(worker);
        return;
    }
    pool().run(count - 1, worker);
}

}  // namespace platform
