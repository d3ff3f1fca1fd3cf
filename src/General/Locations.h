#pragma once

#include <string>
#include <string_view>

// Where the program keeps its things, and what it is called.

namespace ZanLib {

/// The key below which the program keeps its per-user values. A file "regbase.config" beside the program replaces it.
[[nodiscard]] const char* GetRegistryBase();

/// `key` with "SOFTWARE\" in front, unless it starts so already.
[[nodiscard]] std::string NormalizeRegistryKey(std::string_view key = GetRegistryBase());

[[nodiscard]] std::string GetExecutableFolder();

/// The folder of the open model, else that of the settings file if it exists, else the current folder.
[[nodiscard]] std::string GetModelFolder();

/// A relative `name` that names a file in the model's folder, as a path there; any other name as it stands, for the
/// current folder. So a model's settings can name the files that lie beside it.
[[nodiscard]] std::string FindBesideModel(std::string_view name);

/// The program's folder as an installer recorded it; empty if none did.
[[nodiscard]] std::string GetInstalledProgramPath();

/// Where the program's resources and libraries lie.
[[nodiscard]] std::string GetProgramFolder();

/// Gives the per-user folder, or an empty text if it cannot be had. The first call runs the installation's template
/// copier if there is one; without one the folder is made below $XDG_DATA_HOME.
std::string PrepareUserFolder();

/// Names, not paths: each is a per-user value or its default.
[[nodiscard]] std::string GetDefaultViewerIniPath();
[[nodiscard]] std::string GetDefaultModelerIniPath();
[[nodiscard]] std::string GetDefaultSoundsIniPath();
[[nodiscard]] std::string GetStylePath();

/// Relative to the per-user folder.
[[nodiscard]] std::string GetWebTemplatePath();

/// The settings files to use now.
[[nodiscard]] std::string FindViewerIniPath();
[[nodiscard]] std::string FindModelerIniPath();

/// The title that goes with a module's file name.
[[nodiscard]] std::string ApplicationTitleOf(std::string_view moduleFileName);
[[nodiscard]] std::string GetApplicationTitle();

/// Whether the application's title contains `text`.
[[nodiscard]] bool IsApplication(std::string_view text);

} // namespace ZanLib
