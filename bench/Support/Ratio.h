#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace ZanLib::Bench {

/// Prepares its input, does the work once and gives what the work alone cost, usually in seconds.
using Measurement = std::function<double()>;

/// A speed target, as the ratio of two measurements of one run, so that it means the same on every machine.
/// Define one at namespace scope:
///
///     const Ratio kAppend("Append / push_back", 2.0, [] { return CpuSeconds(Ours); }, [] { return CpuSeconds(Theirs);
///     });
struct Ratio {
    /// Each side runs `rounds` times, in turn, and counts with its best result.
    Ratio(const char* name, double atMost, Measurement subject, Measurement reference, int rounds = 3);
};

/// The time on the wall clock that `work` takes.
double Seconds(const std::function<void()>& work);

/// The processor time that `work` takes on this thread. Other programs disturb it less than they do `Seconds`.
double CpuSeconds(const std::function<void()>& work);

} // namespace ZanLib::Bench
