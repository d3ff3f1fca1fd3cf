#pragma once

#include <cstdint>
#include <string>

namespace ZanLib {

/// The operating system's name and version, for logs and reports.
[[nodiscard]] std::string GetWindowsVersionString();

/// The system's one-line message for an `errno` value; empty if it has none.
[[nodiscard]] std::string GetSystemErrorText(int code);

/// Describes the first processor; `speed` is in MHz. What is not known is empty.
void GetProcessorName(std::string& identifier, std::string& name, std::string& speed);

/// Files carry no version numbers on this system: all four become -1 and the result is false.
bool GetFileVersion(const std::string& path, std::int32_t& major, std::int32_t& minor, std::int32_t& build,
                    std::int32_t& revision);

/// How much memory there is and how much is free, followed by the text of `errno`.
[[nodiscard]] std::string GetMemoryStatusText();

} // namespace ZanLib
