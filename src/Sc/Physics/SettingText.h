#pragma once

#include "Config/Config.h"

#include <string_view>

namespace ZanLib {

/// The text of a setting, or `fallback` where the settings lack the key, as they lack the extension keys without the
/// extensions marker.
[[nodiscard]] inline std::string_view SettingText(const Config& settings, std::string_view path,
                                                  std::string_view fallback) {
    bool found = false;
    const String& value = settings.GetValue(path, &found);
    return found ? value.View() : fallback;
}

} // namespace ZanLib
