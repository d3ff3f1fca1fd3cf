#include "App/ModelFiles.h"

#include "App/Shell.h"
#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/MessageBox.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/View/View.h"

#include <filesystem>

namespace ZanLib {

namespace {

ModelReader& Reader() {
    static ModelReader reader;
    return reader;
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && EqualsAsciiNoCase(text.substr(text.size() - end.size()), end);
}

bool ReadOne(const std::string& path, bool merge) {
    std::string message;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        message = Tr("The file does not exist or cannot be read.");
    else if (!Reader())
        message = Tr("This program reads no model files of this kind.");
    else if (Reader()(*theView->map, path, merge, message))
        return true;
    DebugLogWriteLine("Cannot open the model \"%s\": %s", path.c_str(), message.c_str());
    TitledMessageBoxF(Tr("Cannot open model"), BoxStyle::IconError, Tr("Cannot open \"%s\".\n\n%s"), path.c_str(),
                      message.c_str());
    return false;
}

} // namespace

void InstallModelReader(ModelReader reader) {
    Reader() = std::move(reader);
}

bool LoadModelFiles(const std::vector<std::string>& paths) {
    if (!View::IsReady())
        return false;
    bool all = true;
    bool any = false;
    for (const std::string& path : paths) {
        const bool read = ReadOne(path, any);
        all = all && read;
        any = any || read;
        if (read && RunMode::Current().modelPath.empty())
            RunMode::Current().modelPath = path;
    }
    if (any) {
        theView->Update(UpdateFlag::GroundSquares | UpdateFlag::Textures);
        theView->ZoomToBox(nullptr, true);
    }
    return all;
}

void OpenDroppedFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> models;
    for (const std::string& path : paths) {
        if (EndsWithNoCase(path, ".ini")) {
            if (Settings().LoadFile(path))
                Settings().ApplyToViewer(false);
        } else {
            models.push_back(path);
        }
    }
    for (const std::string& model : models)
        Shell().OpenModelFile(model);
}

} // namespace ZanLib
