#include "platform/workers/JobQueue.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace platform {

namespace detail {

// Shared by an owner and its jobs. `alive`, `post` and the delivery fields are
// guarded by the mutex; `submitted` is touched on the main thread only.
struct JobOwnerState {
    std::mutex mutex;
    MainThreadPost post;
    bool alive = true;
    std::uint64_t submitted = 0;
    std::uint64_t nextDelivery = 0;
    // Finished jobs waiting for an earlier one; an empty step is a job that
    // gave nothing to hand over.
    std::map<std::uint64_t, std::function<void()>> finished;
};

}  // namespace detail

namespace {

bool ownerAlive(detail::JobOwnerState& owner) {
    std::lock_guard lock(owner.mutex);
    return owner.alive;
}

// Hands the step of job `sequence` to the owner's main-thread queue, after
// every earlier job's; nothing once the owner is gone.
void deliver(detail::JobOwnerState& owner, const std::shared_ptr<detail::JobOwnerState>& shared,
             std::uint64_t sequence, std::function<void()> step) {
    std::lock_guard lock(owner.mutex);
    if (!owner.alive) return;
    owner.finished.emplace(sequence, std::move(step));
    for (auto next = owner.finished.find(owner.nextDelivery); next != owner.finished.end();
         next = owner.finished.find(owner.nextDelivery)) {
        std::function<void()> ready = std::move(next->second);
        owner.finished.erase(next);
        ++owner.nextDelivery;
        if (!ready) continue;
        try {
            owner.post([shared, ready = std::move(ready)] {
                if (ownerAlive(*shared)) ready();
            });
        } catch (const std::exception& e) {
            logJobFailure(e.what());
        }
    }
}

unsigned defaultThreads() {
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    return std::min(4u, cores - 1);
}

}  // namespace

void logJobFailure(const char* what) {
    log(what ? std::string("jobs: a job failed: ") + what : std::string("jobs: a job failed"));
}

JobOwner::JobOwner(MainThreadPost post) : state_(std::make_shared<detail::JobOwnerState>()) {
    state_->post = std::move(post);
}

JobOwner::~JobOwner() {
    std::lock_guard lock(state_->mutex);
    state_->alive = false;
    state_->post = nullptr;
    state_->finished.clear();
}

JobQueue::JobQueue(unsigned threads) : limit_(threads ? threads : defaultThreads()) {}

JobQueue::~JobQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The threads run what is queued (jobs of owners gone are dropped at once).
    for (std::thread& t : threads_) t.join();
}

std::size_t JobQueue::threadCount() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

void JobQueue::enqueue(JobOwner& owner, std::function<std::function<void()>()> run) {
    Job job{owner.state_, owner.state_->submitted++, std::move(run)};
    {
        std::lock_guard lock(mutex_);
        if (idle_ <= jobs_.size() && threads_.size() < limit_) {
            try {
                threads_.emplace_back([this] { loop(); });
            } catch (const std::exception& e) {
                log(std::string("jobs: cannot start a thread: ") + e.what());
            }
        }
        if (!threads_.empty()) {
            jobs_.push_back(std::move(job));
            wake_.notify_one();
            return;
        }
    }
    execute(job);
}

void JobQueue::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        execute(job);
        lock.lock();
    }
}

void JobQueue::execute(Job& job) {
    if (!ownerAlive(*job.owner)) return;
    std::function<void()> step;
    try {
        step = job.run();
    } catch (const std::exception& e) {
        logJobFailure(e.what());
    } catch (...) {
        logJobFailure(nullptr);
    }
    deliver(*job.owner, job.owner, job.sequence, std::move(step));
}

}  // namespace platform
