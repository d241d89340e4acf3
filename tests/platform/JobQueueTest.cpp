/*
 * Checks that a job queue runs work on its own threads and hands the results back to the thread
 * that gave the jobs, in the order they were given. Each job belongs to an owner, whose poster
 * puts the finished step into an Inbox; the step runs when the test drains it. Gates hold jobs at
 * chosen points, so a test can end an owner before, during or after its job without relying on
 * timing. Jobs that throw are covered too.
 */
#include "platform/workers/JobQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/PlatformTestSupport.h"

namespace {

using namespace std::chrono_literals;

// A main-thread queue as the engine keeps one: posted from any thread, run by
// the test's thread when it drains it.
class Inbox {
  public:
    // The returned function keeps a pointer to this Inbox, which must therefore outlive each queue
    // and owner that may still post.
    platform::MainThreadPost poster() {
        return [this](std::function<void()> work) {
            std::lock_guard lock(mutex_);
            posted_.push_back(std::move(work));
            changed_.notify_all();
        };
    }
    // Waits until `count` steps were posted in all (or a generous time-out),
    // then runs what is there.
    void drainAfter(std::size_t count) {
        std::vector<std::function<void()>> work;
        {
            std::unique_lock lock(mutex_);
            // The count covers all steps since the Inbox was made, those already run included.
            // After drainAfter(1), waiting for one more step means drainAfter(2), and
            // drainAfter(0) never waits.
            changed_.wait_for(lock, 20s, [&] { return total() >= count; });
            work.swap(posted_);
            handled_ += work.size();
        }
        // Run after the lock is released, so a step may post further work without blocking on the
        // mutex.
        for (auto& w : work) w();
    }
    std::size_t pending() {
        std::lock_guard lock(mutex_);
        return posted_.size();
    }

  private:
    // Reads both counts without locking; the caller must hold the mutex.
    std::size_t total() const { return handled_ + posted_.size(); }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::function<void()>> posted_;
    std::size_t handled_ = 0;
};

// Holds jobs until opened, so a test decides when they finish.
class Gate {
  public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex_);
        // A gate stays open once opened, so a job arriving later passes straight through.
        changed_.wait(lock, [&] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

TEST(JobQueue, ResultsReachTheMainThreadInTheOrderTheJobsWereGiven) {
    platform::JobQueue queue(4);
    Inbox inbox;
    platform::JobOwner owner(inbox.poster());
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    constexpr int kJobs = 12;
    for (int i = 0; i < kJobs; ++i) {
        // Earlier jobs take longer, so later ones finish first.
        queue.submit(
            owner,
            [i] {
                // Job 0 sleeps (12 - 0) * 2 = 24 ms and job 11 just 2 ms, so results delivered as
                // they finish would come out of order.
                std::this_thread::sleep_for(std::chrono::milliseconds((kJobs - i) * 2));
                return i;
            },
            [&](std::optional<int> result) {
                allOnMain &= std::this_thread::get_id() == mainThread;
                // A failed job would show up as -1 in the order.
                order.push_back(result.value_or(-1));
            });
    }
    inbox.drainAfter(kJobs);
    std::vector<int> expected;
    for (int i = 0; i < kJobs; ++i) expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(allOnMain);
    // Four is the upper limit; the queue may have started fewer threads.
    EXPECT_LE(queue.threadCount(), 4u);
}

// When the owner goes, relative to its job.
enum class OwnerGone { BeforeTheJobBegins, WhileItRuns, AfterItsResultWasPosted };

struct OwnerCase {
    const char* name;
    OwnerGone when;
    bool workRuns;
};

class JobOwnerGone : public testing::TestWithParam<OwnerCase> {};

TEST_P(JobOwnerGone, DeliversNothing) {
    const OwnerCase& c = GetParam();
    // Declared outside the block because the queue finishes its jobs while being destroyed, and
    // those may still post here.
    Inbox inbox;
    std::atomic<bool> ran{false};
    bool delivered = false;
    {
        // Declared before the queue so that they are destroyed after it: jobs still running at its
        // end use the gates and the promise.
        Gate blocker, inside;
        std::promise<void> started;
        // One thread: a blocker of another owner keeps the job from beginning.
        platform::JobQueue queue(1);
        platform::JobOwner other(inbox.poster());
        queue.submit(
            other,
            [&] {
                blocker.pass();
                return 0;
            },
            [](std::optional<int>) {});
        auto owner = std::make_unique<platform::JobOwner>(inbox.poster());
        queue.submit(
            *owner,
            [&] {
                ran = true;
                started.set_value();
                inside.pass();
                return 1;
            },
            [&](std::optional<int>) { delivered = true; });
        switch (c.when) {
            case OwnerGone::BeforeTheJobBegins:
                // The blocker still holds the one thread, so the owner is gone before its job can
                // begin. The inside gate stays shut, as the job should not get that far.
                owner.reset();
                blocker.open();
                break;
            case OwnerGone::WhileItRuns:
                blocker.open();
                // Once the promise is set, the job is in its body and waiting at the inside gate,
                // so the owner goes while the work runs.
                started.get_future().wait();
                owner.reset();
                inside.open();
                break;
            case OwnerGone::AfterItsResultWasPosted:
                blocker.open();
                inbox.drainAfter(1);  // the blocker's result
                inside.open();
                while (inbox.pending() == 0) std::this_thread::sleep_for(1ms);
                // The result is posted but not yet drained, so the step itself has to notice that
                // its owner has gone.
                owner.reset();
                break;
        }
    }  // the queue finishes its jobs
    // The queue has ended and its jobs with it, so there is nothing to wait for; this runs
    // whatever steps are left.
    inbox.drainAfter(0);
    EXPECT_EQ(ran.load(), c.workRuns);
    EXPECT_FALSE(delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JobOwnerGone,
    testing::Values(OwnerCase{"before_the_job_begins", OwnerGone::BeforeTheJobBegins, false},
                    OwnerCase{"while_it_runs", OwnerGone::WhileItRuns, true},
                    OwnerCase{"after_its_result_was_posted", OwnerGone::AfterItsResultWasPosted,
                              true}),
    [](const testing::TestParamInfo<OwnerCase>& row) { return std::string(row.param.name); });

TEST(JobQueue, AJobThatThrowsIsLoggedAndGivesAnEmptyResultInItsTurn) {
    platform_test::LogRecorder log;
    platform::JobQueue queue(2);
    Inbox inbox;
    platform::JobOwner owner(inbox.poster());
    std::vector<std::string> seen;
    auto record = [&](std::optional<int> r) { seen.push_back(r ? std::to_string(*r) : "none"); };
    queue.submit(
        owner, [] { return 1; }, record);
    queue.submit(
        owner, []() -> int { throw std::runtime_error("disk on fire"); }, record);
    // An int has no message to log, so this covers the exceptions that do not derive from
    // std::exception.
    queue.submit(
        owner, []() -> int { throw 7; }, record);
    queue.submit(
        owner, [] { return 4; }, record);
    // Failed jobs must post a step as well; if they did not, this would wait for its whole
    // time-out and the list below would be short.
    inbox.drainAfter(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "none", "none", "4"}));
    EXPECT_TRUE(log.contains("jobs: a job failed: disk on fire"));
    EXPECT_EQ(log.count("jobs: a job failed"), 2);
}

}  // namespace
