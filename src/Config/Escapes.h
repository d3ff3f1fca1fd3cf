#pragma once

#include <string>
#include <string_view>

// A value in a settings file holds no TAB, CR or LF. Each is written as the introducer, the bytes FF 5C, and "t", "r"
// or "n"; an introducer in the value is written twice. A plain backslash needs nothing.

namespace ZanLib {

[[nodiscard]] std::string EscapeSettingValue(std::string_view value);

/// An introducer before anything else stays as it is.
[[nodiscard]] std::string UnescapeSettingValue(std::string_view field);

} // namespace ZanLib
