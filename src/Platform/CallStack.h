#pragma once

#include "Platform/Signals.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ZanLib {

/// The program or one of its loaded libraries.
struct ModuleInfo {
    std::string path;
    std::uint64_t base = 0;
    std::uint64_t size = 0;
    std::int32_t major = -1; ///< Files carry no version numbers on this system.
    std::int32_t minor = -1;
    std::int32_t build = -1;
    std::int32_t revision = -1;

    [[nodiscard]] bool Contains(std::uint64_t address) const { return address - base < size; }
};

/// In the order of their addresses.
[[nodiscard]] std::vector<ModuleInfo> GetLoadedModules();

/// A heading and one line for each module.
[[nodiscard]] std::string GetLoadedModulesText();
/// The same for modules listed elsewhere: in the order of their addresses.
[[nodiscard]] std::string DescribeModules(const std::vector<ModuleInfo>& modules);

/// A module as a signal handler can note it, without the heap.
struct ModuleEntry {
    char path[512];
    std::uint64_t base;
    std::uint64_t size;
};

/// Safe inside a signal handler. Notes at most `capacity` modules, in no particular order, and gives how many.
std::size_t TakeLoadedModules(ModuleEntry* entries, std::size_t capacity);

/// One line for each frame of this thread, starting with the caller's and without the first `framesToSkip`.
/// A line is "file(line): function (0xaddress module)", or with `namesOnly` the function.
[[nodiscard]] std::string GetCurrentCallStack(bool namesOnly = false, unsigned framesToSkip = 0);

/// The same for addresses taken earlier, each of which lies inside its instruction.
[[nodiscard]] std::string GetCallStackOfContext(std::span<const std::uintptr_t> frames, bool namesOnly = false,
                                                unsigned framesToSkip = 0);

/// The same for the frames of a fault, in this process or in the one that this is a copy of. Where this process has
/// nothing at an address, the names that the faulting one found there stand in.
[[nodiscard]] std::string GetCallStackOfFault(const Fault& fault);

} // namespace ZanLib
