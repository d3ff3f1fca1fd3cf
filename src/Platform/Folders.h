#pragma once

#include <string>

/// The folders that the environment names. None ends in a separator, but for the root.
namespace ZanLib {

/// $TEMP, else $TMPDIR, else the system's. Other users may share it.
[[nodiscard]] std::string GetTemporaryFolder();

/// Empty if it cannot be read.
[[nodiscard]] std::string GetCurrentFolder();

/// The program's own folders below $XDG_CONFIG_HOME and $XDG_DATA_HOME, which need not exist yet.
/// Empty for a user without a home.
[[nodiscard]] std::string GetUserConfigFolder();
[[nodiscard]] std::string GetUserDataFolder();

/// Makes a folder, and those on its way, closed to other users. True if it exists afterwards.
bool MakePrivateFolders(const std::string& path);

/// True when `path` is a folder itself (no link), of this user, and open to nobody else (mode 0700): then no other
/// user can have put, or can later take away, what lies in it.
[[nodiscard]] bool IsPrivateFolder(const std::string& path);

} // namespace ZanLib
