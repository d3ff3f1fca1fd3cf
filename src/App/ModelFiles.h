#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ZanLib {

class SCFile;

/// Reads or merges one model file into `model`. False with a message for the user if it cannot.
using ModelReader = std::function<bool(SCFile& model, const std::string& path, bool merge, std::string& message)>;

/// The model files' reader, which lives below the shell. Without one, no file is taken for a model.
void InstallModelReader(ModelReader reader);

/// Reads the first file into a new model and merges the others into it, then starts or refreshes the view. A file
/// that fails gets one message, and the window stays usable with what did load.
bool LoadModelFiles(const std::vector<std::string>& paths);

/// A dropped ".ini" is loaded as settings; other files are opened as models, each with `OpenModelFile`.
void OpenDroppedFiles(const std::vector<std::string>& paths);

} // namespace ZanLib
