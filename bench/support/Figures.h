#pragma once
// Benchmarks print figures, one line each, "name: value":
//   - every benchmark's mean real time per iteration, in nanoseconds;
//   - every user counter a benchmark sets, as "benchmark.counter";
//   - every ratio declared with HO_BENCH_RATIO, computed from two benchmarks
//     of the same run, so that machine speed cancels out.
#include <string>

namespace bench {

// Registers a ratio printed after the run: time(numerator) / time(denominator).
bool declareRatio(std::string name, std::string numerator, std::string denominator);

}  // namespace bench

#define HO_BENCH_CONCAT_(a, b) a##b
#define HO_BENCH_CONCAT(a, b) HO_BENCH_CONCAT_(a, b)
#define HO_BENCH_RATIO(name, numerator, denominator)                                \
    [[maybe_unused]] static const bool HO_BENCH_CONCAT(ho_bench_ratio_, __LINE__) = \
        ::bench::declareRatio(name, numerator, denominator)
