#pragma once

#include "DataStruct/StringBase.h"
#include "Sc/Model/Seams/TextureUploader.h"

#include <optional>
#include <span>
#include <string_view>

namespace ZanLib {

/// The image extensions that a texture name may lack, most wanted first.
inline constexpr const char* kTextureExtensions[] = {".png", ".jpg", ".tga", ".jpeg", ".rgb",
                                                     ".tif", ".bmp", ".gif", ".psd"};

/// Finds the image file of a texture name in `folder`: the name with its extension replaced by each of
/// `kTextureExtensions` in turn, or with `recursive` any such file of that base name in the folder and below it,
/// the first in text order. A name that begins with "/" is taken as it stands. When nothing is found, the result
/// is what was looked for last, which does not exist.
[[nodiscard]] String FindTextureFile(std::string_view name, std::string_view folder, bool recursive);

/// `FindTextureFile` for the file name of `name` without its folders, first in `folder` and then below it; last,
/// the name as it stands in `folder` (as "wall.jpeg").
[[nodiscard]] String FindTextureInFolder(std::string_view name, std::string_view folder);

/// The first file that `FindTextureInFolder` finds along the folders; otherwise the last one tried, and empty
/// without folders.
[[nodiscard]] String FindTextureInPaths(std::string_view name, std::span<const String> folders);

/// `FindTextureInPaths` along the texture folders of the settings, those that are relative taken beside each of the
/// model's files.
[[nodiscard]] String FindTextureOfModel(std::string_view name);

/// Decodes an image file of any format that the image library reads, with rows from the bottom; RGBA when it has
/// an alpha channel, else RGB. Nothing for bytes that are no image.
[[nodiscard]] std::optional<TextureImage> DecodeTextureImage(std::string_view bytes);

} // namespace ZanLib
