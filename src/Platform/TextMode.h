#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

/// Text mode: a line ends with LF in memory and with CR LF on disk. Reading takes either line end and
/// stops at the byte 0x1A. No code page is involved. For streams see TextInputFile.h and SafeFileWriter.h.
namespace ZanLib {

/// The byte that ends a text file early.
inline constexpr char kEndOfTextFile = '\x1A';

/// Turns the bytes of a text file into text, in place.
void DecodeTextMode(std::string& bytes);

/// Writes `text` with each LF as CR LF; false when a write fails.
bool WriteTextMode(std::FILE* file, std::string_view text);
/// The same to a file descriptor, without the heap: a signal handler may call it.
bool WriteTextModeDirectly(int descriptor, std::string_view text);

/// The whole text of a file, or nothing when it cannot be opened or read to its end.
[[nodiscard]] std::optional<std::string> ReadTextFile(std::string_view path);

/// Creates or replaces a file. On failure an existing file stays as it was.
[[nodiscard]] bool WriteTextFile(std::string_view path, std::string_view text);

/// Adds to a file, which is created if need be.
[[nodiscard]] bool AppendTextFile(std::string_view path, std::string_view text);

} // namespace ZanLib
