#pragma once

#include <QString>

#include <string>
#include <string_view>

// The one crossing between our Windows-1252 text and Qt's.

namespace ZanLib {

[[nodiscard]] QString ToQt(std::string_view text);
[[nodiscard]] std::string FromQt(const QString& text);

/// Paths are the file system's own bytes, which pass through no code page.
[[nodiscard]] QString PathToQt(std::string_view path);
[[nodiscard]] std::string PathFromQt(const QString& path);

} // namespace ZanLib
