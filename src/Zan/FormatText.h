#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

/// Building standard strings, for messages and reports.
namespace ZanLib {

/// `printf` into a string of whatever length it takes.
[[nodiscard, gnu::format(printf, 1, 2)]] std::string FormatText(const char* format, ...);

/// As `FormatText`. Works on a copy of `arguments`.
[[nodiscard, gnu::format(printf, 1, 0)]] std::string FormatTextV(const char* format, va_list arguments);

/// `text` with each `from`, which must not be empty, replaced in one pass from the left.
[[nodiscard]] std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace ZanLib
