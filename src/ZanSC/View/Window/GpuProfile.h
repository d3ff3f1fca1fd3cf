#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

/// Asks the graphics driver to run the program on its fast processor, where a computer has two. This system's drivers
/// choose for themselves, so it succeeds and does nothing, except that an argument starting with
/// "/test.old_display_driver_warning" shows the text of a driver too old to ask, as `error`, and gives false.
/// `profileName` may be null.
bool ApplyGpuProfile(const char* profileName, std::string& error, const std::vector<std::string_view>& arguments);

} // namespace ZanLib
