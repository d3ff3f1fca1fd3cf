#pragma once

#include <string>

namespace ZanLib {

class View;

/// The line that `showStatusText` draws over the picture.
[[nodiscard]] std::string FormatStatusLine(View& view);

} // namespace ZanLib
