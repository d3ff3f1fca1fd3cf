#include "ZanSC/Export/ExportOptions.h"

#include <charconv>

namespace ZanLib {

void ExportOptions::Reset() {
    center = false;
    origin = {};
    collectTextureFiles = false;
    textureFiles.Clear();
    copyTextures = true;
    includeViewpoints = true;
    includeObjectInfos = false;
    includeGroups = false;
    debug = false;
    viewpointFiles.Clear();
}

void ExportOptions::CollectTextureFile(std::string_view path) {
    for (const String& file : textureFiles)
        if (file.View() == path)
            return;
    textureFiles.Append(String(path));
}

ExportOptions& ExportOptions::Global() {
    static ExportOptions options;
    return options;
}

ExportCommand& ExportCommand::Global() {
    static ExportCommand command;
    return command;
}

Point3d PointFromText(std::string_view text) {
    double values[3] = {0, 0, 0};
    for (double& value : values) {
        const size_t comma = text.find(',');
        std::string_view field = text.substr(0, comma);
        while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
            field.remove_prefix(1);
        if (!field.empty() && field.front() == '+')
            field.remove_prefix(1);
        std::from_chars(field.data(), field.data() + field.size(), value);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return {values[0], values[1], values[2]};
}

} // namespace ZanLib
