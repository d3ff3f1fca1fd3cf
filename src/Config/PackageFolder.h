#pragma once

#include "DataStruct/StringBase.h"

#include <string_view>

namespace ZanLib {

/// The viewer package's target folder with a separator at its end, for the names of the files written into it. A
/// folder that ends in one is kept; the empty folder gives "/".
[[nodiscard]] String GetFolderWithSlash(std::string_view folder);

} // namespace ZanLib
