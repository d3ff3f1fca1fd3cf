/*
 * Keeps one process-wide record of export switches and one of batch texts, gathers the context
 * that the writers receive, and turns coordinate text into a point. Both records are
 * function-local statics, built on first use and then shared by reference, so a switch set by one
 * caller is seen by the next until `Reset` runs. The context points at the caller's model, which
 * must therefore outlive it.
 */
#include "ZanSC/Export/ExportOptions.h"

#include "Config/ZanSCConfiguration.h"
#include "Sc/Model/SCFile.h"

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
    // Compares the exact bytes, so two spellings of one path, such as different letter case, both
    // stay in the list.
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

ExportContext MakeExportContext(SCFile& model, const ZanSCConfiguration& settings, std::string_view modelPath,
                                std::string_view programVersion) {
    ExportContext context;
    context.model = &model;
    context.modelPath = String(modelPath);
    context.programVersion = String(programVersion);
    // The folders of the model's own lookup, so that an export finds every texture that the view shows.
    context.textureFolders = model.GetTextureSearchFolders();
    const Config::Base* viewport = settings.GetRecordByHeader("[viewport]", 0);
    const String* text = viewport ? viewport->GetValueByKey("view_angle") : nullptr;
    const double angle = text ? text->ToDouble() : 0;
    // A missing record, a missing key and a stored 0 all arrive here as 0 and take the default.
    context.viewAngle = angle != 0 ? angle : 30;
    return context;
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
        // `from_chars` accepts no leading blank or plus sign, hence the stripping above. On
        // failure it leaves `value` at 0, so "1,,+3" gives (1, 0, 3).
        std::from_chars(field.data(), field.data() + field.size(), value);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return {values[0], values[1], values[2]};
}

} // namespace ZanLib
