#pragma once

// Takes path texts apart and relates them, without looking at the disk. Both "/" and "\" separate, as stored
// models hold either; what these functions put together uses "/".

#include "DataStruct/StringBase.h"

#include <cstdint>
#include <string_view>

namespace ZanLib {

struct PathParts {
    String folder;    ///< without a closing separator, but "/" for the root; empty for a bare name
    String name;      ///< with its extension; empty when the path ends in a separator
    String extension; ///< after the last dot of the name
};

[[nodiscard]] PathParts SplitPath(std::string_view path);

/// "gz" of "dir/a.tar.gz".
[[nodiscard]] String GetFileExtension(std::string_view path);
/// "a.tar.gz" of "dir/a.tar.gz".
[[nodiscard]] String GetFileName(std::string_view path);
/// "a.tar" of "dir/a.tar.gz".
[[nodiscard]] String GetFileTitle(std::string_view path);
/// "dir/a.tar" of "dir/a.tar.gz".
[[nodiscard]] String RemoveFileExtension(std::string_view path);
/// "dir" of "dir/a.tar.gz"; the current folder for a path without a separator.
[[nodiscard]] String GetFolderOfPath(std::string_view path);

/// `folder` and `name` with one separator between them; `name` alone for an empty folder.
[[nodiscard]] String JoinPath(std::string_view folder, std::string_view name);

/// `path` as seen from `baseFolder`, comparing without case. Gives the whole path when the two share no first
/// component (the root is one) or when more than `maxUpwardSteps` ".." would be needed.
[[nodiscard]] String MakeRelativePath(std::string_view path, std::string_view baseFolder,
                                      uint32_t maxUpwardSteps = UINT32_MAX);

} // namespace ZanLib
