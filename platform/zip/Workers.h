#pragma once
// A few worker threads for a batch of independent jobs (reading the entries of
// one archive, decoding its pictures). The calling thread is one of the
// workers, and every call returns only once all of them have finished, so the
// caller never sees a thread outlive it.
#include <cstddef>
#include <functional>

namespace platform {

// The most workers a batch uses: the machine's core count capped at 8, or the
// limit set below.
unsigned workerLimit();
// Caps every later batch at n workers (0 goes back to the machine's count); a
// benchmark uses it to see what a phone or a 2-core machine sees.
void setWorkerLimit(unsigned n);
// Workers for a batch of `jobs` jobs: never more than the jobs, 1 for one job.
unsigned workerCount(std::size_t jobs);

// Runs `worker` on workerCount(jobs) threads at once, the calling thread among
// them, and returns when all have returned. Each worker takes jobs from a shared
// counter of its own until none is left, so a thread that cannot be started only
// means fewer workers. Nothing a worker throws escapes: it is logged.
void runOnWorkers(std::size_t jobs, const std::function<void()>& worker);

}  // namespace platform
