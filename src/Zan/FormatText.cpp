/*
 * Lets `vsnprintf` tell how long a text gets, and replaces substrings by copying the pieces
 * between matches.
 */
#include "Zan/FormatText.h"

#include <algorithm>
#include <cstdio>

namespace ZanLib {

std::string FormatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatTextV(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatTextV(const char* format, va_list arguments) {
    const auto print = [&](char* buffer, size_t size) {
        va_list copy;
        // `vsnprintf` uses up its list and a long text is printed twice, so each run needs a fresh
        // copy.
        va_copy(copy, arguments);
        const int length = std::vsnprintf(buffer, size, format, copy);
        va_end(copy);
        return static_cast<size_t>(std::max(length, 0));
    };
    char small[512];
    const size_t length = print(small, sizeof small);
    // 511 characters still fit beside the terminator; 512 take the second run.
    if (length < sizeof small)
        return {small, length};
    std::string text(length, '\0');
    print(text.data(), length + 1);
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // The search goes on behind each match, so an empty `from` would be found at 0 forever.
    for (size_t found; (found = text.find(from)) != text.npos; text.remove_prefix(found + from.size()))
        result.append(text.substr(0, found)).append(to);
    return result.append(text);
}

} // namespace ZanLib
