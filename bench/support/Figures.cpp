/*
 * Runs the registered benchmarks and prints their figures as plain "name: value" lines. Ratios are
 * declared by name before main starts the run and wait in one shared list. During the run the
 * reporter gathers times, converted to nanoseconds, and counters; after it, main prints these and
 * then looks up both sides of each ratio among the times.
 */
#include "bench/support/Figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace bench {
namespace {

struct Ratio {
    std::string name, numerator, denominator;
};

// A local static is built on first use, so ratios can be declared while other files' globals are
// still being initialised, in whatever order that happens.
std::vector<Ratio>& ratios() {
    static std::vector<Ratio> r;
    return r;
}

// Collects results instead of printing the library's table, so that the
// output is only our "name: value" lines.
class FigureReporter : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A failed run leaves no time behind, so a ratio that needs it prints n/a.
            if (run.error_occurred) continue;
            std::string name = run.benchmark_name();
            // The adjusted time is per iteration in the run's own unit: 2.5 in milliseconds is
            // stored as 2,500,000.
            times[name] =
                run.GetAdjustedRealTime() * (run.time_unit == benchmark::kNanosecond    ? 1.0
                                             : run.time_unit == benchmark::kMicrosecond ? 1e3
                                             : run.time_unit == benchmark::kMillisecond ? 1e6
                                                                                        : 1e9);
            order.push_back(name);
            for (const auto& [counter, value] : run.counters) {
                counters.emplace_back(name + "." + counter, static_cast<double>(value));
            }
        }
    }
    std::map<std::string, double> times;
    std::vector<std::string> order;
    std::vector<std::pair<std::string, double>> counters;
};

}  // namespace

// The names must match the reported ones in full, with suffixes such as "/iterations:20". The
// constant result lets a call initialise a global.
bool declareRatio(std::string name, std::string numerator, std::string denominator) {
    ratios().push_back({std::move(name), std::move(numerator), std::move(denominator)});
    return true;
}

}  // namespace bench

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, so whatever is left counts as unrecognised and
    // ends the program with 2.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& name : reporter.order) {
        std::printf("%s_ns: %.1f\n", name.c_str(), reporter.times[name]);
    }
    for (const auto& [name, value] : reporter.counters) {
        std::printf("%s: %.4f\n", name.c_str(), value);
    }
    for (const auto& r : bench::ratios()) {
        auto n = reporter.times.find(r.numerator);
        auto d = reporter.times.find(r.denominator);
        if (n == reporter.times.end() || d == reporter.times.end() || d->second <= 0) {
            std::printf("%s: n/a (missing %s or %s)\n", r.name.c_str(), r.numerator.c_str(),
                        r.denominator.c_str());
            continue;
        }
        std::printf("%s: %.3f\n", r.name.c_str(), n->second / d->second);
    }
    benchmark::Shutdown();
    return 0;
}
