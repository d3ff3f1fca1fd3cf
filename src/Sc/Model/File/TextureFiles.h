#pragma once

#include "DataStruct/StringBase.h"
#include "Sc/Model/Seams/TextureUploader.h"

#include <optional>
#include <span>
#include <string>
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

/// What a bundle's member of the texture is matched with: the file name without its folders and its extension, and
/// ".*" ("c:\\maps\\brick.jpg" gives "brick.*").
[[nodiscard]] std::string TextureMemberPattern(std::string_view name);

/// Decodes an image file of any format that the image library reads into RGBA bytes, rows from the bottom; with
/// `shrink` scaled down as "optimization.shrink_textures_to" asks. Nothing for bytes that are no image. This is
/// where every texture's bytes become an image.
[[nodiscard]] std::optional<TextureImage> DecodeTextureImage(std::string_view bytes, bool shrink);
/// `DecodeTextureImage` of a file's bytes; nothing when it cannot be read.
[[nodiscard]] std::optional<TextureImage> ReadTextureImage(std::string_view path, bool shrink);

} // namespace ZanLib
