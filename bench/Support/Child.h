#pragma once

#include <string>
#include <vector>

namespace ZanLib::Bench {

/// What a program run to its end cost.
struct ChildRun {
    double seconds = 0;       ///< On the wall clock, from the start to the end of the process.
    double peakMegabytes = 0; ///< Its own peak resident size, not that of its children.
};

/// Runs `arguments` (the program first, looked up along PATH) under /usr/bin/time, which reports its peak, with its
/// output thrown away, and waits for it. Aborts the benchmark if the program fails, as a failed run measures nothing.
ChildRun RunChild(const std::vector<std::string>& arguments);

/// Runs the same program as `RunChild` does, and gives up on a failed exit: some programs report that nothing was
/// timed with an exit code, yet did all the work that is measured.
ChildRun RunChildAnyExit(const std::vector<std::string>& arguments);

} // namespace ZanLib::Bench
