#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// Catching the processor's faults, and carrying on after one where that can be done.
namespace ZanLib {

/// The exit code of a program that could not go on after a fault.
inline constexpr int kFaultExitCode = 255;

struct Fault {
    int signal = 0;
    bool stackOverflow = false;

    /// A guard waits on this thread, and no frame of Qt or GLUT lies between it and the fault.
    bool recoverable = false;

    std::string reason;
    std::string registers;
    std::vector<std::uintptr_t> frames; ///< Innermost first.
};

/// Runs on the faulting thread, on a spare stack, one at a time. When it returns, the thread jumps to its guard if
/// the fault is recoverable; otherwise the program ends. So it does if the handler itself faults or gets stuck.
using FaultHandler = void (*)(const Fault& fault);

/// Takes over the signals of faults and of `abort` for all threads.
void InstallFaultHandler(FaultHandler handler);

/// Runs `work` under a guard. False if a fault has cut it short; its destructors have not run then.
/// Guards nest, and exceptions pass through.
[[nodiscard]] bool RunWithFaultGuard(const std::function<void()>& work);

} // namespace ZanLib
