#pragma once

#include <QString>

#include <string>
#include <string_view>

// The one crossing between our Windows-1252 text and Qt's.

namespace ZanLib {

[[nodiscard]] QString ToQt(std::string_view text);
[[nodiscard]] std::string FromQt(const QString& text);

} // namespace ZanLib
