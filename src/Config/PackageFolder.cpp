/*
 * Adds "/" to a folder unless it ends in a separator of either kind.
 */
#include "Config/PackageFolder.h"

namespace ZanLib {

String GetFolderWithSlash(std::string_view folder) {
    String text(folder);
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\'))
        text += "/";
    return text;
}

} // namespace ZanLib
