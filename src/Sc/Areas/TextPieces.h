/*
 * Small text helpers that return new values and leave their arguments alone; SplitAt cuts up
 * lists, and EqualsIgnoringCase compares by way of ToLower.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

/// The pieces of `text` between any of the characters of `separators`. Empty pieces stay only with `keepEmpty`.
[[nodiscard]] inline std::vector<std::string> SplitAt(std::string_view text, std::string_view separators,
                                                      bool keepEmpty) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of(separators, start);
        // "a,,b" gives "a" and "b", or "a", "" and "b" with `keepEmpty`. An empty text gives one
        // empty piece with `keepEmpty`, otherwise none.
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (keepEmpty || !piece.empty())
            pieces.emplace_back(piece);
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

[[nodiscard]] inline std::string ToLower(std::string_view text) {
    std::string lower(text);
    // Only A to Z change, whatever the locale.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

[[nodiscard]] inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

} // namespace ZanLib
