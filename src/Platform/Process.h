#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ZanLib {

/// The full path of the running program; empty if the system does not tell.
[[nodiscard]] std::string GetExecutablePath();

/// The full path of the program or library that holds this code.
[[nodiscard]] std::string GetModulePath();

/// Runs the program `path`, without a shell, and waits for it. `arguments` starts with the name that it is to see.
/// Gives its exit code (128 plus the number of a fatal signal), or nothing if it cannot be started.
std::optional<int> RunProgram(const std::string& path, const std::vector<std::string>& arguments);

/// Has the desktop open a document or an address, without waiting for it. False if that fails at once.
bool OpenWithShell(const std::string& pathOrAddress);

/// Opens an address in the user's web browser.
bool OpenInBrowserWindow(const std::string& address);

} // namespace ZanLib
