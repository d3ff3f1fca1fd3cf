#pragma once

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

/// One line for each frame of this thread, starting with the caller's and without the first `framesToSkip`.
/// A line is "file(line): function (0xaddress module)", or with `namesOnly` the function.
[[nodiscard]] std::string GetCurrentCallStack(bool namesOnly = false, unsigned framesToSkip = 0);

/// The same for addresses taken earlier, each of which lies inside its instruction.
[[nodiscard]] std::string GetCallStackOfContext(std::span<const std::uintptr_t> frames, bool namesOnly = false,
                                                unsigned framesToSkip = 0);

} // namespace ZanLib
