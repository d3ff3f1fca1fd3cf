/*
 * Turns comma-separated text into a list of parts and back; spaces around a part stay with it, and
 * a comma inside a part has no escape.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

/// The parts of a comma-separated setting, without the empty ones.
[[nodiscard]] inline std::vector<std::string> SplitCommaList(std::string_view text) {
    std::vector<std::string> parts;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            parts.emplace_back(text.substr(start, end - start));
        // Steps past the comma: "a,,b" gives starts 0, 2 and 3 and the parts "a" and "b".
        start = end + 1;
    }
    return parts;
}

[[nodiscard]] inline std::string JoinCommaList(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ",") + part;
    return text;
}

} // namespace ZanLib
