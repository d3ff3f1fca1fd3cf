#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

/// Catching the processor's faults, and carrying on after one where that can be done.
namespace ZanLib {

/// The exit code of a program that could not go on after a fault.
inline constexpr int kFaultExitCode = 255;

/// What a fault left behind, taken without the heap: plain data that may be copied byte by byte to another process.
struct Fault {
    static constexpr std::size_t kMostFrames = 128;
    static constexpr std::size_t kRegisterCount = 18;
    static constexpr std::size_t kNameBytes = 256;

    /// What the dynamic linker tells of one frame, in the process that faulted. The texts may be empty.
    struct Origin {
        char module[kNameBytes] = {};
        char function[kNameBytes] = {}; ///< The nearest exported name, as the linker knows it.
    };

    int signal = 0;
    bool fromProcessor = false; ///< Else another process or `raise` sent the signal.
    std::uintptr_t address = 0; ///< Of a fault of the processor.
    bool stackOverflow = false;

    /// A guard waits on this thread, and no frame of Qt, GLUT or the heap's lies between it and the fault. A signal
    /// that came from outside is never recoverable: it may have struck anywhere, with any lock held.
    bool recoverable = false;

    bool hasRegisters = false;
    std::array<std::uint64_t, kRegisterCount> registers{};

    std::size_t frameCount = 0;
    std::array<std::uintptr_t, kMostFrames> frames{}; ///< Innermost first.
    std::array<Origin, kMostFrames> origins{};
};

/// "Segmentation fault (SIGSEGV) at address 0x…", or "Stack overflow (SIGSEGV) …".
[[nodiscard]] std::string DescribeFault(const Fault& fault);

/// Three registers to a line; empty where the processor's are not known.
[[nodiscard]] std::string DescribeRegisters(const Fault& fault);

/// Runs on the faulting thread, on a spare stack, one at a time, inside a signal handler: it may only do what is safe
/// there, and must not touch the heap. When it returns, the thread jumps to its guard if the fault is recoverable;
/// otherwise the program ends. So it does if the handler itself faults or gets stuck.
using FaultHandler = void (*)(const Fault& fault);

/// Takes over the signals of faults and of `abort` for all threads.
void InstallFaultHandler(FaultHandler handler);

/// The exit code when the handler itself faults or takes too long; `kFaultExitCode` unless set.
void SetExitCodeAfterFault(int code);

/// Runs `work` under a guard. False if a fault has cut it short; its destructors have not run then.
/// Guards nest, and exceptions pass through.
[[nodiscard]] bool RunWithFaultGuard(const std::function<void()>& work);

/// Copies `text` into `target` of `size` bytes, cut if need be and always ended. Safe inside a signal handler.
void CopyText(char* target, std::size_t size, const char* text);

} // namespace ZanLib
