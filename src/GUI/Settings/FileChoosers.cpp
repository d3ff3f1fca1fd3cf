/*
 * Packs the arguments into one question for the prompt and turns an empty path, which is how a
 * cancelled question comes back, into nullopt, so a caller tests only the optional and gets no
 * empty name.
 */
#include "GUI/Settings/FileChoosers.h"

#include "General/InputBox.h"

namespace ZanLib {

std::optional<std::string> AskForFileName(bool save, std::string_view title, std::string_view filter,
                                          std::string_view startName, std::string_view defaultExtension) {
    std::string path =
        AskForFile(FileQuestion{.purpose = save ? FileQuestion::Purpose::Save : FileQuestion::Purpose::Open,
                                .title = std::string(title),
                                .path = std::string(startName),
                                .filter = std::string(filter),
                                .defaultExtension = std::string(defaultExtension)});
    if (path.empty())
        return std::nullopt;
    return path;
}

} // namespace ZanLib
