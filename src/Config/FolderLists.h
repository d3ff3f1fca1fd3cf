#pragma once

#include "DataStruct/Array.h"
#include "DataStruct/StringBase.h"

namespace ZanLib {

/// Turns backslashes into "/", and drops doubled and trailing separators. The root stays "/", and a network path keeps
/// the two separators that it starts with.
void NormalizeFolderPath(String& path);

namespace StringArray {

/// Normalises every folder and removes the empty ones.
void RemoveEmpty(Array<String>& folders);

} // namespace StringArray

namespace PathList {

/// Whether both lists have the same texts in the same order.
[[nodiscard]] bool Equals(const Array<String>& first, const Array<String>& second);

} // namespace PathList

enum class FolderKind { Textures, Sounds };

/// The folders in the per-user store: the values of the key "TexturePath" or "SoundPath" below the program's base,
/// without those whose names start with "Ignore".
[[nodiscard]] Array<String> GetRegisteredFolders(FolderKind kind);

} // namespace ZanLib
