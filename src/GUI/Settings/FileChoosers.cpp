#include "GUI/Settings/FileChoosers.h"

#include "General/InputBox.h"

namespace ZanLib {

std::optional<std::string> AskForFileName(bool save, std::string_view title, std::string_view filter,
                                          std::string_view startName, std::string_view defaultExtension) {
    std::string path =
        AskForFile(FileQuestion{.purpose = save ? FileQuestion::Purpose::Save : FileQuestion::Purpose::Open,
                                .title = std::string(title),
                                .path = std::string(startName),
                                .filter = std::string(filter)});
    if (path.empty())
        return std::nullopt;
    const size_t name = path.find_last_of('/') + 1;
    if (!defaultExtension.empty() && path.find('.', name) == std::string::npos)
        path += "." + std::string(defaultExtension);
    return path;
}

} // namespace ZanLib
