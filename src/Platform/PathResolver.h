#pragma once

#include <string>
#include <string_view>

/// Models and settings often name files the Windows way: with backslashes, in any letter case, in
/// Windows-1252. Every open goes through these functions to find the file that is meant.
namespace ZanLib {

/// The path to hand to the system for reading `path`: itself when it exists, else with backslashes
/// turned and each name replaced by the entry of its folder that differs only in letter case or
/// encoding (of several, the first in byte order). Names that match nothing stay as they are, so that the
/// open fails in the ordinary way. A path with a zero byte in it gives the empty path.
[[nodiscard]] std::string ResolvePath(std::string_view path);

/// The path to hand to the system for creating or replacing `path`. The folder is resolved, but the
/// name is kept: saving "road.txt" must not destroy "Road.txt".
[[nodiscard]] std::string ResolvePathForWriting(std::string_view path);

} // namespace ZanLib
