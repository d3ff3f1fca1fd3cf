#pragma once

#include <string>
#include <string_view>

namespace ZanLib {

/// How this run was started and what it has open. The application fills it in, on the main thread.
struct RunMode {
    bool quiet = false;                ///< Message boxes become log lines.
    bool batch = false;                ///< A command-line export, without a user interface.
    bool embedded = false;             ///< The viewer runs inside another program's window.
    bool languageChosen = false;       ///< Start-up has come far enough to show translated messages.
    bool crashHandlerDisabled = false; ///< Assertions and crashes are logged and end the program, without a dialog.

    std::string modelPath;            ///< The model named on the command line or opened since; "new" after File > New.
    std::string settingsPath;         ///< The file that the viewer's settings were last loaded from or saved to.
    std::string silentCrashMailTitle; ///< If not empty, reports that get no dialog are posted with this description.

    /// Nobody is there to answer a question.
    [[nodiscard]] bool IsUnattended() const { return quiet || batch; }

    /// The mode of this process. It starts interactive.
    [[nodiscard]] static RunMode& Current();
};

[[nodiscard]] inline bool IsBatchMode() {
    return RunMode::Current().batch;
}

inline void SetMessagesToLog(bool quiet) {
    RunMode::Current().quiet = quiet;
}

inline void DisableCrashHandler() {
    RunMode::Current().crashHandlerDisabled = true;
}
inline void EnableCrashHandler() {
    RunMode::Current().crashHandlerDisabled = false;
}

/// Keeps the model file that is being opened as `RunMode::modelPath`, for the exports, the packages and the remote
/// peers. A file that exists is kept with its full path; any other name ("new", an address) as it stands.
void SetOriginalModelFileName(std::string_view fileName);
/// The model file as it was opened; empty before the first.
[[nodiscard]] inline const std::string& GetOriginalModelFileName() {
    return RunMode::Current().modelPath;
}

/// Null if reports are not to be posted silently.
[[nodiscard]] const char* GetSilentCrashMailTitle();

} // namespace ZanLib
