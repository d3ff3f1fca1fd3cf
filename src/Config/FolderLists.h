#pragma once

#include "DataStruct/Array.h"
#include "DataStruct/StringBase.h"

#include <optional>
#include <string>
#include <string_view>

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

/// The folders that a "/paths.textures=" switch names, without double quotes and with a blank for each "#20";
/// nothing for any other argument. Both the command line and the view's start read the switch through this.
[[nodiscard]] std::optional<std::string> TextureFoldersOfSwitch(std::string_view argument);

enum class FolderKind { Textures, Sounds };

/// The folders in the per-user store: the values of the key "TexturePath" or "SoundPath" below the program's base,
/// without those whose names start with "Ignore".
[[nodiscard]] Array<String> GetRegisteredFolders(FolderKind kind);

} // namespace ZanLib
