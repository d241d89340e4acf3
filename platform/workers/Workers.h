#pragma once
// A few worker threads for a batch of independent jobs (reading the entries of
// one archive, decoding its pictures). The threads belong to one small pool,
// started when first needed and kept for the life of the process, so a batch
// costs no thread start. The calling thread is one of the workers, and every
// call returns only once all the workers that joined the batch have finished,
// so the caller never sees a job outlive it.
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

// Runs `worker` on up to workerCount(jobs) threads at once, the calling thread
// among them, and returns when all have returned. Each worker takes jobs from a
// shared counter of its own until none is left, so a pool thread that is busy
// (another batch) or cannot be started only means fewer workers: a helper that
// has not begun by the time the calling thread has run `worker` is run by the
// calling thread instead (`worker` runs workerCount(jobs) times in all), and the
// call never waits for a pool thread that is not running this batch. Calls may
// nest (a job may start a batch of its own). Nothing a worker throws escapes:
// it is logged.
void runOnWorkers(std::size_t jobs, const std::function<void()>& worker);

}  // namespace platform
