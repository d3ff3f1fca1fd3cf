#include "App/ModelFiles.h"

#include "App/Shell.h"
#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "General/HeldNotices.h"
#include "General/InputBox.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Prompts.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Sc/Model/File/ModelDownload.h"
#include "Sc/Model/File/ModelLoading.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"
#include "Sc/Plugins/ModelImporter.h"
#include "Sc/Plugins/PluginManager.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/ViewSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ZanLib {

namespace {

/// The names given so far in this process, and how far they have been loaded.
PendingModels& Pending() {
    static PendingModels pending;
    return pending;
}

ModelLoadSteps StepsThatStart(std::function<void(SCFile&)> start) {
    ModelLoadSteps steps;
    steps.import = [](SCFile& model, std::string_view file, std::string_view modelerIni, std::string& error) {
        // A further model of our own goes through the importer too, which also takes the texture folders of the
        // settings beside it.
        if (GetModelFileExtension(file) == ".sc")
            return ImportFile_Sc(model, std::string(file), error);
        // Other formats go to the plug-in that reads them, configured by "/importConfig=" when given.
        ModelImporter importer(&model);
        String configuration;
        String message;
        bool cancelled = false;
        if (importer.ImportFile(std::string(file), configuration, std::string(modelerIni), &message, &cancelled))
            return true;
        error = std::string(message);
        return false;
    };
    steps.openBundle = [](SCFile& model, std::string_view file) { return model.OpenModelBundle(file); };
    steps.start = std::move(start);
    return steps;
}

/// Leaves out, with a message of its own, a local file that is not there: the reader would say so twice.
std::vector<std::string> ExistingModels(const std::vector<std::string>& paths) {
    std::vector<std::string> existing;
    for (const std::string& path : paths) {
        std::error_code error;
        if (IsModelAddress(path) || path.starts_with("file://") || std::filesystem::exists(path, error)) {
            existing.push_back(path);
            continue;
        }
        DebugLogWriteLine("Cannot open the model \"%s\": there is no such file.", path.c_str());
        TitledMessageBoxF(Tr("Cannot open model"), BoxStyle::IconError,
                          Tr("Cannot open \"%s\": there is no such file."), path.c_str());
    }
    return existing;
}

/// A model's textures may lie beside it.
void SearchTexturesBeside(const std::vector<std::string>& models) {
    ZanSCConfiguration& settings = Settings();
    for (const std::string& model : models) {
        if (IsModelAddress(model))
            continue;
        const std::string folder = std::filesystem::absolute(model).parent_path().string();
        if (std::ranges::none_of(settings.addedTextureFolders, [&](const String& known) { return known == folder; }))
            settings.addedTextureFolders.Append(String(folder));
    }
    settings.RebuildSearchPaths();
}

bool Load(const std::vector<std::string>& paths, std::function<void(SCFile&)> start,
          const std::string& importConfiguration = {}) {
    const std::vector<std::string> existing = ExistingModels(paths);
    if (existing.empty())
        return false;
    SearchTexturesBeside(existing);
    PendingModels& pending = Pending();
    pending.names.insert(pending.names.end(), existing.begin(), existing.end());
    ModelLoadSteps steps = StepsThatStart(std::move(start));
    steps.importConfiguration = importConfiguration;
    // The progress window tells of the download, the reading and the view's preparation, which may take long.
    const ProgressScope shown;
    const bool all = ZanLib::LoadModelFiles({}, pending, steps);
    // The sounds that a bundle brings are found before the others, and heard at once.
    if (!RunMode::Current().batch && SCFile::Default().UseBundleSounds() && View::IsReady() && theView->enableSound)
        theView->RestartSoundEffects(true);
    return all && existing.size() == paths.size();
}

} // namespace

void StartWithModels(const std::vector<std::string>& paths, const std::string& importConfiguration) {
    bool started = false;
    const auto start = [&started](SCFile&) {
        started = true;
        View::StartUp(ConfiguredGroundSquares());
    };
    if (!paths.empty())
        Load(paths, start, importConfiguration);
    if (!started)
        View::StartUp(ConfiguredGroundSquares());
}

bool LoadModelFiles(const std::vector<std::string>& paths) {
    if (!View::IsReady())
        return false;
    const bool all = Load(paths, [](SCFile&) {});
    // Whatever did load is shown.
    if (theView->map->loaded) {
        theView->Update(UpdateFlag::GroundSquares | UpdateFlag::Textures);
        theView->ZoomToBox(nullptr, true);
    }
    return all;
}

bool SaveModelFile(const std::string& path) {
    if (!View::IsReady())
        return false;
    errno = 0;
    if (theView->map->Write(path) != 0) {
        DebugLogWriteLine("Saved the model as \"%s\".", path.c_str());
        return true;
    }
    const int error = errno;
    DebugLogWriteLine("Cannot save the model as \"%s\".", path.c_str());
    TitledMessageBoxF(Tr("Cannot save model"), BoxStyle::IconError, Tr("Cannot save the model as \"%s\": %s"),
                      path.c_str(), error != 0 ? std::strerror(error) : Tr("it could not be written whole."));
    return false;
}

namespace {

constexpr const char* kModelFilter = "Scapelor Model (*.sc)|*.sc|";

/// The path that the user chose, or empty after Cancel.
std::string AskForModelFile(FileQuestion::Purpose purpose, std::string title, std::string filter) {
    FileQuestion question;
    question.purpose = purpose;
    question.title = std::move(title);
    question.filter = std::move(filter);
    const std::string& current = RunMode::Current().modelPath;
    if (GetModelFileExtension(current) == ".sc" && !IsModelAddress(current))
        question.path = current;
    return AskForFile(question);
}

} // namespace

bool HasModel() {
    return View::IsReady() && theView->map->loaded;
}

void OpenModelCommand() {
    const std::string path =
        AskForModelFile(FileQuestion::Purpose::Open, Tr("Open SC model"),
                        std::string(Tr("Models and bundles (*.sc *.scz *.zip)|*.sc;*.scz;*.zip|")) + kModelFilter +
                            Tr("NFF files (*.nff)|*.nff|All files (*.*)|*.*||"));
    if (!path.empty())
        Shell().OpenModelFile(path);
}

void SaveModelCommand() {
    std::string path =
        AskForModelFile(FileQuestion::Purpose::Save, Tr("Save SC model"), std::string(kModelFilter) + "|");
    if (path.empty())
        return;
    if (std::filesystem::path(path).extension().empty())
        path += ".sc";
    SaveModelFile(path);
}

void OpenDroppedFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (!EndsWithAsciiNoCase(path, ".ini"))
            Shell().OpenModelFile(path);
        else if (Settings().LoadFile(path))
            Settings().ApplyToViewer(false);
    }
}

namespace {

/// Imports a file or a "plugin://" source into the open model and tells the user why when that fails.
void ImportSource(const std::string& source) {
    ModelImporter importer;
    String configuration;
    String error;
    bool cancelled = false;
    // A reader's reason goes into the one box of a failed import.
    HeldNotices notices;
    if (importer.ImportFile(source, configuration, {}, &error, &cancelled) || cancelled)
        notices.ShowAll();
    else
        TitledMessageBox(std::string(error.View()) + notices.TakeTexts(), Tr("Import"), BoxStyle::IconError);
}

} // namespace

void ImportFileFromDialog() {
    FileQuestion question;
    question.title = Tr("Import");
    question.filter = "Model files (*.sc)|*.sc|" + GetPluginFileFilter() + Tr("All files (*.*)|*.*||");
    if (Prompts::Current().AskFile(question))
        ImportSource(question.path);
}

void ImportFromPluginDialog() {
    PluginManager& manager = PluginManager::Default();
    manager.LoadPlugins();
    ListQuestion question;
    question.title = Tr("Import from plug-in");
    for (const auto& plugin : manager.Plugins())
        question.entries.push_back(plugin->GetPluginName());
    if (question.entries.empty()) {
        TitledMessageBox(Tr("No plug-in is installed in the \"plugins\" folder."), question.title,
                         BoxStyle::IconInformation);
        return;
    }
    if (Prompts::Current().AskList(question) && !question.selected.empty())
        ImportSource("plugin://" + question.entries[question.selected.back()]);
}

} // namespace ZanLib
