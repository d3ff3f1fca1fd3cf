#pragma once

#include "DataStruct/StringBase.h"
#include "Zan/CaseFolding.h"

namespace ZanLib {

/// The order of viewpoint names and cells: ASCII letters in any case alike, a text before those it begins.
struct NoCaseLess {
    bool operator()(const String& first, const String& second) const { return first.CompareNoCase(second) < 0; }
};

[[nodiscard]] inline bool EqualsNoCase(std::string_view first, std::string_view second) {
    return EqualsAsciiNoCase(first, second);
}

} // namespace ZanLib
