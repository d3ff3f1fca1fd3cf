#pragma once

#include <functional>
#include <string>

class QDBusConnection;

// Showing a file to the user in the desktop's file manager. Main thread only.

namespace ZanLib {

/// Whether the desktop names an application that opens files with `extension` (without its dot), for their type or
/// a type it derives from. Asks the desktop's own tool, and waits a few seconds at most.
[[nodiscard]] bool HasApplicationFor(const std::string& extension);

/// Shows the file selected in its folder, through the file manager that the session bus offers under the common
/// desktop interface. Where none answers, the folder opens as the desktop opens folders. Returns at once.
void ShowFileInFolder(const std::string& path);

/// The same over `bus`. `openFolder` gets the file's folder where no file manager takes the request.
void ShowFileInFolder(const std::string& path, const QDBusConnection& bus,
                      std::function<void(const std::string& folder)> openFolder);

} // namespace ZanLib
