#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZanLib {

template <class T>
class StringBase;
using String = StringBase<char>;
template <class T>
class Array;
class ZanSCConfiguration;

/// What the shell itself takes from the command line. Settings overrides ("/section.key=value", "/configfile=") are
/// the settings' own business and are not listed here.
struct CommandLine {
    std::vector<std::string> models; ///< Paths or addresses; the first is read, later ones are merged.
    bool quiet = false;
    bool embedded = false;
    std::string errorLogFile;
    std::string logFile;
    std::string silentCrashMailTitle;
    std::string onlyExport; ///< A batch export's target and parameters, if any.
    std::string onlyExportArea;
    std::string onlyExportTypes;
    std::string onlyExportGroups;
    std::string onlyExportOrigin;
    std::string importConfig; ///< The model builder's settings for the models named here that are not ".sc".

    /// A camera place in world coordinates, or with `relativeViewpoint` in model coordinates and above the ground.
    std::optional<std::string> viewpoint;
    bool relativeViewpoint = false;
    std::optional<std::string> lookAt;

    /// The options of "/benchmark:", which may be empty.
    std::optional<std::string> benchmark;

    /// "/remoteapiserver": serve the remote API on this TCP port too; 0 lets the system choose.
    std::optional<std::uint16_t> remoteApiPort;
    bool badRemoteApiPort = false; ///< The switch was given with something that is no port.

    /// An argument is a switch only when it names one that is known, so that absolute paths are models. Settings
    /// overrides are left out by the caller first; one that no setting took, "/section.key=value" in form, is no model
    /// either.
    [[nodiscard]] static CommandLine Parse(const std::vector<std::string>& arguments);
};

/// Keeps the program's words in `settings`, which takes the overrides of settings among them, and gives the models
/// among the rest.
[[nodiscard]] std::vector<std::string> TakeProgramArguments(ZanSCConfiguration& settings, const Array<String>& words);

} // namespace ZanLib
