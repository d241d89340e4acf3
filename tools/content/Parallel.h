#pragma once
// Runs a job for every number of a range on a few threads; each number once.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace content {

template <class Job>
void parallelFor(int first, int last, int jobs, Job job) {
    std::atomic<int> next{first};
    auto worker = [&] {
        for (int i = next++; i <= last; i = next++) job(i);
    };
    std::vector<std::thread> threads;
    const int count = std::clamp(jobs, 1, std::max(1, last - first + 1));
    for (int t = 1; t < count; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
}

}  // namespace content
