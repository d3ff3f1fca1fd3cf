#pragma once

#include <string_view>

// Takes settings texts apart without allocating.

namespace ZanLib {

/// Removes the text up to and including the first of `separators` from `rest`, and gives it without the separator.
inline std::string_view TakePiece(std::string_view& rest, std::string_view separators) {
    const size_t end = separators.size() == 1 ? rest.find(separators.front()) : rest.find_first_of(separators);
    const std::string_view piece = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return piece;
}

inline constexpr std::string_view kWhiteSpace = " \t\r\n";

inline std::string_view WithoutLeadingSpace(std::string_view text) {
    const size_t start = text.find_first_not_of(kWhiteSpace);
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

inline std::string_view WithoutTrailingSpace(std::string_view text) {
    return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

} // namespace ZanLib
