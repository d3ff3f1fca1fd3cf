/*
 * Rewrites setting values so that they fit in one field of a line, and turns them back. Both
 * directions share one table and one loop; pointers to members choose which column is searched for
 * and which is written.
 */
#include "Config/Escapes.h"

namespace ZanLib {
namespace {

constexpr std::string_view kIntroducer = "\xFF\\";

struct Escape {
    std::string_view plain;
    std::string_view written;
};

constexpr Escape kEscapes[] = {
    {kIntroducer, "\xFF\\\xFF\\"},
    {"\n", "\xFF\\n"},
    {"\r", "\xFF\\r"},
    {"\t", "\xFF\\t"},
};

// Goes from left to right without rescanning its output. A byte that starts no table entry is
// copied, so "a", TAB, "b" grows from 3 bytes to 5.
std::string Convert(std::string_view text, std::string_view Escape::*from, std::string_view Escape::*to) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        std::string_view read = text.substr(0, 1);
        std::string_view written = read;
        for (const Escape& escape : kEscapes) {
            if (text.starts_with(escape.*from)) {
                read = escape.*from;
                written = escape.*to;
                break;
            }
        }
        result += written;
        text.remove_prefix(read.size());
    }
    return result;
}

} // namespace

std::string EscapeSettingValue(std::string_view value) {
    return Convert(value, &Escape::plain, &Escape::written);
}

std::string UnescapeSettingValue(std::string_view field) {
    if (field.find(kIntroducer) == std::string_view::npos)
        return std::string(field);
    return Convert(field, &Escape::written, &Escape::plain);
}

} // namespace ZanLib
