#pragma once

#include <string>
#include <vector>

namespace ZanLib {

/// At start-up, before there is a view: reads the first model into the program's model and merges the others into
/// it, then starts the view, also when a file failed, so that the window is usable with what did load. A file that
/// fails gets one message. Files of other formats are imported with the model builder's settings in
/// `importConfiguration`, or the plug-in's own when it is empty.
void StartWithModels(const std::vector<std::string>& paths, const std::string& importConfiguration = {});

/// The same into the model that the view shows, which is then drawn afresh. False if a file failed.
bool LoadModelFiles(const std::vector<std::string>& paths);

/// Asks for a file, of the program's own format or one that a plug-in reads, and imports it into the open model.
void ImportFileFromDialog();

/// Asks which loaded plug-in should produce content, and imports what it makes into the open model.
void ImportFromPluginDialog();

/// Writes the view's model as a model file, which replaces `path` only once it is whole. A failure gets a message.
bool SaveModelFile(const std::string& path);

// The File menu's commands, which ask for the file.

void OpenModelCommand();
void SaveModelCommand();
[[nodiscard]] bool HasModel();

/// A dropped ".ini" is loaded as settings; other files are opened as models, each with `OpenModelFile`.
void OpenDroppedFiles(const std::vector<std::string>& paths);

} // namespace ZanLib
