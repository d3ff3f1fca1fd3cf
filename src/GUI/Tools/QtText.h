#pragma once

#include "Zan/CodePage.h"

#include <QString>

#include <string>
#include <string_view>

namespace ZanLib {

/// The program's narrow text, which is Windows-1252, as Qt's.
[[nodiscard]] inline QString ToQt(std::string_view text) {
    const std::u16string wide = Windows1252ToUtf16(text);
    return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

[[nodiscard]] inline std::string FromQt(const QString& text) {
    return Utf16ToWindows1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}

} // namespace ZanLib
