#pragma once
// One background thread for the downloader's file work (writing a fetched
// archive, reading an archive's "hash.txt"), so that a frame never waits on
// the disk. Jobs run one at a time in the order they were posted; the routine
// that posted a job waits, frame by frame, until its flag is set, and only then
// applies the job's result, so the order of effects stays that of the routine.
//
// The destructor runs the jobs still queued and joins the thread: a write that
// was started always completes or fails as a whole.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace game {

class DiskWorker {
  public:
    DiskWorker() = default;
    ~DiskWorker();
    DiskWorker(const DiskWorker&) = delete;
    DiskWorker& operator=(const DiskWorker&) = delete;

    // Starts the thread ahead of the first job (starting it costs a frame a
    // fraction of a millisecond); post() starts it too when needed.
    void start();

    // Queues the job; the flag turns true once it has run. If the thread
    // cannot start, the job runs on the caller.
    std::shared_ptr<const std::atomic<bool>> post(std::function<void()> job);

  private:
    struct Job {
        std::function<void()> work;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void loop();
    bool startLocked();
    static void runJob(Job& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace game
