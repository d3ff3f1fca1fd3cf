#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Opening and reading files. Every path goes through the path resolver. For text files see
/// TextMode.h, and for writing SafeFileWriter.h.
namespace ZanLib {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

/// Whether `path` can be opened for reading. False for a folder.
[[nodiscard]] bool FileExists(std::string_view path);

/// The size in bytes, or -1 when there is no such file.
[[nodiscard]] int64_t GetFileSize64(std::string_view path);

/// As `GetFileSize64`, but a file of 2 GB or more gives the largest 32-bit number.
[[nodiscard]] int32_t GetFileSize(std::string_view path);

/// When the file was last written, in nanoseconds of calendar time; nothing when there is no such file.
[[nodiscard]] std::optional<int64_t> GetFileWriteTime(std::string_view path);

/// Opens a file for reading its bytes. Null on failure, also for a folder; `errno` tells why.
[[nodiscard]] FileHandle OpenForReading(std::string_view path);

/// Opens a file for adding bytes at its end, and creates it if need be. Null on failure.
[[nodiscard]] FileHandle OpenForAppending(std::string_view path);

/// Closes a file and tells whether everything that was written to it arrived. False for null.
[[nodiscard]] bool CloseChecked(FileHandle file);

/// All bytes of a file, or nothing when it cannot be opened or read to its end.
[[nodiscard]] std::optional<std::string> ReadBinaryFile(std::string_view path);

} // namespace ZanLib
