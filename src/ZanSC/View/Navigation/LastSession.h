#pragma once

#include "Config/ZanSCConfiguration.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZanLib {

/// The file that remembers where the user left the current model: the model's path with ".last.location" after it,
/// or, where that cannot be written, a file of that model's name in the temporary folder. Empty without a model.
[[nodiscard]] std::string GetLastSessionFileName();

/// The camera of a last-session file, in model coordinates; nothing if it holds no point.
[[nodiscard]] std::optional<ZanSCConfiguration::LastCamera> ReadLastSessionCamera(std::string_view path);

} // namespace ZanLib
