#pragma once

// Questions about files, and copies of them. Nothing here reports to the user.
// `FileExists` and `GetFileSize` come with Platform/File.h, `GetExecutablePath` with Platform/Process.h.

#include "DataStruct/StringBase.h"
#include "Platform/File.h"
#include "Platform/Process.h"

#include <cstdint>
#include <string_view>

namespace ZanLib {

/// Whether a file or folder has this path.
[[nodiscard]] bool PathExists(std::string_view path);
[[nodiscard]] bool IsDirectory(std::string_view path);
/// Whether the file can be opened for writing. A missing one is created, empty.
[[nodiscard]] bool IsFileWritable(std::string_view path);

enum class FileIdentity { NoInformation = -2, CannotOpen = -1, Different = 0, Same = 1 };

/// Whether two paths lead to one file.
[[nodiscard]] FileIdentity IsSameFile(std::string_view first, std::string_view second);

/// Seconds since the last change, or -1 for a missing file.
[[nodiscard]] int64_t GetFileAgeSeconds(std::string_view path);

/// Creates one folder. False when it cannot, also when it exists already.
bool MakeFolder(std::string_view path);
/// Deletes the files of a folder and then the folder. Subfolders are not entered, so they keep it alive: false.
bool DeleteFolder(std::string_view path);

/// What `CopyFileContents` gives on failure. All but `kSameFile` come with the `errno` in the bits below them.
namespace CopyError {
constexpr int kOpenSource = 0x400;
constexpr int kOpenTarget = 0x800;
constexpr int kRead = 0x1000;
constexpr int kWrite = 0x2000;
constexpr int kSameFile = 0x4000;
} // namespace CopyError

/// Copies byte for byte and gives 0 or a `CopyError`. After a failure an existing target is as it was.
[[nodiscard]] int CopyFileContents(std::string_view source, std::string_view target, int64_t* bytesCopied = nullptr);

/// Writes `source`, compressed at the highest level, into the gzip file `target`. After a failure an existing
/// target is as it was.
[[nodiscard]] bool GzipFile(std::string_view source, std::string_view target);

} // namespace ZanLib
