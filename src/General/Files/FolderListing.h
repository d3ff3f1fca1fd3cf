#pragma once

// Both listings ignore case, give names as they are spelled on disk and sort each folder by name. A recursive
// one gives a folder's own entries first and then descends from its last subfolder to its first; a folder that
// symbolic links reach twice is listed once.

#include "DataStruct/Array.h"
#include "DataStruct/StringBase.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ZanLib {

/// The paths of the entries whose names match `pattern` ("*" any run, "?" one character, "*.*" everything).
/// `newestWriteTime`, in seconds of calendar time, is raised to that of the newest entry listed, so several
/// calls can gather one time.
[[nodiscard]] Array<String> ListFiles(std::string_view folder, std::string_view pattern, bool includeFolders = false,
                                      bool recursive = false, std::optional<int64_t>* newestWriteTime = nullptr);

/// A listing for repeated searches, with the wildcards of `String::Match`. A pattern that begins with plain
/// characters, such as "name.*", costs a look-up for each folder.
///
/// Each folder is read once and the flags of that first search stay with it: files added later are not found,
/// deleted ones are dropped. Main thread only.
[[nodiscard]] Array<String> FindFilesCached(std::string_view folder, std::string_view pattern,
                                            bool includeFolders = false, bool recursive = true);

/// Makes `FindFilesCached` read every folder afresh.
void ClearFolderCache();

} // namespace ZanLib
