#pragma once
// Background jobs whose results come back on the main thread.
//
// A job is a function run on one of the queue's threads; what it returns is
// handed to its `done` function on the main thread, through the main-thread
// queue its owner names (the engine's MainThreadQueue::post). Game code therefore never
// takes a lock: the job works only on what it captured by value, and `done`
// applies the result between frames like any other main-thread code.
//
// Every job belongs to a JobOwner, usually a member of the component that
// asked. Results of one owner reach the main thread in the order the jobs were
// submitted, even when a later job finishes first. Once the owner is gone,
// nothing of its jobs reaches the main thread any more: a job not yet begun is
// dropped, one already running finishes and its result is thrown away.
//
// A job that throws is logged ("jobs: a job failed: <what>") and its result is
// empty: `done` gets std::nullopt, so a routine waiting on it goes on.
//
// The queue's threads (up to 4, one core left free) start with the first job
// and end with the queue, which finishes the job each is running; the process
// queue is the one of the innermost ServiceScope (platform/services).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Queues a function to run on the main thread (between frames, in order).
// Callable from any thread.
using MainThreadPost = std::function<void(std::function<void()>)>;

namespace detail {
struct JobOwnerState;
}

// Logs a job that threw (what: the exception's text, or null).
void logJobFailure(const char* what);

// The main-thread side of a set of jobs. Made and destroyed on the main thread;
// whatever `post` reaches (the engine) must outlive it.
class JobOwner {
  public:
    explicit JobOwner(MainThreadPost post);
    ~JobOwner();
    JobOwner(const JobOwner&) = delete;
    JobOwner& operator=(const JobOwner&) = delete;

  private:
    friend class JobQueue;
    std::shared_ptr<detail::JobOwnerState> state_;
};

class JobQueue {
  public:
    // `threads` 0: the machine's cores less one, between 1 and 4.
    explicit JobQueue(unsigned threads = 0);
    ~JobQueue();
    JobQueue(const JobQueue&) = delete;
    JobQueue& operator=(const JobQueue&) = delete;

    // Runs `work()` on a queue thread and then `done(std::optional<R>)` on the
    // main thread, R being what `work` returns (an empty optional when it
    // threw). Called on the main thread. When no thread can be started the
    // job runs here, on the caller, and its result still comes back through
    // the owner's queue.
    template <class Work, class Done>
    void submit(JobOwner& owner, Work work, Done done);

    // Threads running, for tests.
    std::size_t threadCount() const;

  private:
    struct Job {
        std::shared_ptr<detail::JobOwnerState> owner;
        std::uint64_t sequence = 0;
        // Runs the work and gives back the main-thread step that hands over
        // its result.
        std::function<std::function<void()>()> run;
    };
    void enqueue(JobOwner& owner, std::function<std::function<void()>()> run);
    void loop();
    static void execute(Job& job);

    unsigned limit_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::thread> threads_;
    unsigned idle_ = 0;
    bool stopping_ = false;
};

// The queue of the innermost ServiceScope; outside every scope a process-wide one.
JobQueue& defaultJobQueue();

template <class Work, class Done>
void JobQueue::submit(JobOwner& owner, Work work, Done done) {
    using R = std::invoke_result_t<Work&>;
    static_assert(!std::is_void_v<R>, "a job returns its result");
    enqueue(owner, [work = std::move(work), done = std::move(done)]() mutable {
        std::optional<R> result;
        try {
            result.emplace(work());
        } catch (const std::exception& e) {
            logJobFailure(e.what());
        } catch (...) {
            logJobFailure(nullptr);
        }
        return std::function<void()>(
            [done = std::move(done), result = std::move(result)]() mutable {
                done(std::move(result));
            });
    });
}

}  // namespace platform
