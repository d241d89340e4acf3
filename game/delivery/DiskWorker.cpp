/*
 * Runs posted jobs in order on one thread, which is started on demand. The poster and the thread
 * share the queue and the stop flag under one mutex, while the jobs themselves run outside it, so
 * posting doesn't wait for a running job.
 */
#include "game/delivery/DiskWorker.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace game {

// The flag is set under the mutex so that the loop can't miss it between testing its condition and
// going to sleep.
DiskWorker::~DiskWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // Jobs queued after a failed thread start already ran on the caller.
}

void DiskWorker::start() {
    std::lock_guard lock(mutex_);
    startLocked();
}

// The caller must hold mutex_. After a failed start the next call tries again.
bool DiskWorker::startLocked() {
    if (thread_.joinable()) return true;
    try {
        thread_ = std::thread([this] { loop(); });
    } catch (const std::exception& e) {
        platform::log(std::string("downloader: no file thread, working inline: ") + e.what());
    }
    return thread_.joinable();
}

std::shared_ptr<const std::atomic<bool>> DiskWorker::post(std::function<void()> job) {
    Job entry{std::move(job), std::make_shared<std::atomic<bool>>(false)};
    std::shared_ptr<const std::atomic<bool>> flag = entry.done;
    {
        std::lock_guard lock(mutex_);
        if (startLocked()) {
            jobs_.push_back(std::move(entry));
            wake_.notify_one();
            return flag;
        }
    }
    // Without a thread the job runs here, after the lock is released, and the returned flag is
    // already true.
    runJob(entry);
    return flag;
}

void DiskWorker::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping alone doesn't end the thread: while jobs remain it goes on taking them.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        runJob(job);
    }
}

// An exception must not end the thread or leave the poster waiting, so the flag is set after a
// failure too. It means "finished", not "succeeded"; a job reports its outcome through data it
// captured.
void DiskWorker::runJob(Job& job) {
    try {
        if (job.work) job.work();
    } catch (const std::exception& e) {
        platform::log(std::string("downloader: file job failed: ") + e.what());
    } catch (...) {
        platform::log("downloader: file job failed");
    }
    job.done->store(true);
}

}  // namespace game
