#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ZanLib {

class SCFile;

/// The extension of a name or address with its dot, in lower case: of an address up to its "?", else of the whole
/// name. Empty without one.
[[nodiscard]] std::string GetModelFileExtension(std::string_view name);

/// The model names that the program has been given, and how far they have been loaded. Names appended while a load
/// runs are loaded by it too.
struct PendingModels {
    std::vector<std::string> names;
    size_t firstUnloaded = 0;
    bool loadHasRun = false; ///< Set once a load has gone through the names.
};

/// What a load needs of the rooms above the model.
struct ModelLoadSteps {
    /// Reads a file of another format into the model: the file, the name of an import configuration (empty for
    /// none), and the error text to fill. True on success.
    std::function<bool(SCFile& model, std::string_view file, std::string_view configuration, std::string& error)>
        import;
    /// Opens a ".zip" or ".scz" bundle into the model. True on success.
    std::function<bool(SCFile& model, std::string_view file)> openBundle;
    /// Starts the view on the model once every file has loaded.
    std::function<void(SCFile& model)> start;
    std::string importConfiguration; ///< Of "/importConfig=", for files of other formats.
};

/// Loads the pending names into the current model, `fileName` too when none is pending. The first ".sc" file, or a
/// bundle, is read; later ones and other formats are imported. Failures do not stop the others; the last one is
/// shown, or logged when no one is there to see it. Gives false when any file failed.
bool LoadModelFiles(std::string_view fileName, PendingModels& pending, const ModelLoadSteps& steps);

} // namespace ZanLib
