#pragma once

// The code page conversions, for callers that work with `String`. Any thread.

#include "DataStruct/StringBase.h"
#include "Zan/CodePage.h"

#include <string_view>

namespace ZanLib {

/// A character that Windows-1252 lacks becomes "?".
[[nodiscard]] inline String Utf8ToAnsi(std::string_view text) {
    return String(Utf8ToWindows1252(text));
}

[[nodiscard]] inline String AnsiToUtf8(std::string_view text) {
    return String(Windows1252ToUtf8(text));
}
[[nodiscard]] inline String ToUtf8(std::string_view text) {
    return AnsiToUtf8(text);
}
inline void AnsiToUtf8String(std::string_view text, String& utf8) {
    utf8 = AnsiToUtf8(text);
}

} // namespace ZanLib
