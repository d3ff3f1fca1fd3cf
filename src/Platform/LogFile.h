#pragma once

#include "Platform/File.h"

#include <string>

namespace ZanLib {

/// Opens for appending a log whose name can be guessed and whose folder other users share. Only this user can read
/// it. Null if it cannot be opened, and also for a link, another user's file and anything but a plain file.
[[nodiscard]] FileHandle OpenPrivateLog(const std::string& path);

} // namespace ZanLib
