/*
 * Turns pairs of measurements into ratios and prints whether each meets its target. Ratio objects
 * at namespace scope register their benchmarks before main starts, so main only has to run what it
 * finds. The measured values travel from the benchmark to the reporter through the counters
 * "subject", "reference" and "target", so both sides must use the same names.
 */
#include "Support/Ratio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace ZanLib::Bench {
namespace {

double Elapsed(clockid_t clock, const std::function<void()>& work) {
    timespec start{}, end{};
    clock_gettime(clock, &start);
    work();
    clock_gettime(clock, &end);
    // The nanosecond part may be negative: from 1.9 s to 2.1 s it gives 1 - 0.8 = 0.2.
    return static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
}

/// Prints one line for each ratio, beside its target.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const double subject = run.counters.at("subject");
            const double reference = run.counters.at("reference");
            const double target = run.counters.at("target");
            const double ratio = subject / reference;
            std::printf("%-64s %8.3f  target %-6g %-6s (%.4g / %.4g)\n", run.run_name.function_name.c_str(), ratio,
                        target, ratio <= target ? "met" : "MISSED", subject, reference);
            std::fflush(stdout);
        }
    }
};

} // namespace

Ratio::Ratio(const char* name, double atMost, Measurement subject, Measurement reference, int rounds) {
    // Copies its captures, as it runs long after the constructor has returned.
    const auto run = [=](benchmark::State& state) {
        double bestSubject = INFINITY;
        double bestReference = INFINITY;
        for ([[maybe_unused]] auto round : state) {
            bestReference = std::min(bestReference, reference());
            bestSubject = std::min(bestSubject, subject());
        }
        state.counters["subject"] = bestSubject;
        state.counters["reference"] = bestReference;
        state.counters["target"] = atMost;
    };
    benchmark::RegisterBenchmark(name, run)->Iterations(rounds);
}

double Seconds(const std::function<void()>& work) {
    return Elapsed(CLOCK_MONOTONIC, work);
}

double CpuSeconds(const std::function<void()>& work) {
    // Work handed to other threads is not counted.
    return Elapsed(CLOCK_THREAD_CPUTIME_ID, work);
}

} // namespace ZanLib::Bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ZanLib::Bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}
