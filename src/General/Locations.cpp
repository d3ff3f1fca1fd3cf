/*
 * Works out folders, settings files and titles from the run mode, the registry and small files
 * beside the executable. Per-user values are read below GetRegistryBase(), which takes its text
 * from such a file or a built-in default. Settings files are placed in the model's folder first;
 * only if that is empty does PrepareUserFolder run, which may start an external copier and
 * otherwise creates the folder itself. An empty text means that no place was found.
 */
#include "General/Locations.h"

#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/MessageBox.h"
#include "General/Registry.h"
#include "General/RunMode.h"
#include "General/Translator.h"
#include "Platform/File.h"
#include "Platform/Folders.h"
#include "Platform/PathResolver.h"
#include "Platform/Process.h"
#include "Zan/CaseFolding.h"
#include "Zan/FormatText.h"

#include <filesystem>

namespace ZanLib {
namespace {

constexpr const char* kDefaultRegistryBase = "Software\\Quelder\\Kestrubal\\Scapelor\\6.0";
constexpr const char* kCopierName = "sc-copy-user-template";
constexpr const char* kCopierLocationFile = "usertemplate.config";
constexpr const char* kUserFolderValue = "UserDir";

/// The text of a file beside the program, without its line ends; empty if there is none.
std::string ReadInstallationFile(const char* name) {
    std::string text = ReadBinaryFile(JoinPath(GetExecutableFolder(), name)).value_or("");
    std::erase_if(text, [](char character) { return character == '\r' || character == '\n'; });
    return text;
}

// Reads the value "99" below a subkey of its own for each name. A missing or empty value gives the
// fallback, so the result is not empty as long as the fallback is not.
std::string StoredName(const char* subkey, const char* fallback) {
    const std::string name = WinRegistryReadString("HKCU", std::string(GetRegistryBase()) + '\\' + subkey, "99");
    return name.empty() ? fallback : name;
}

std::string StoredUserFolder() {
    return WinRegistryReadString("HKCU", GetRegistryBase(), kUserFolderValue);
}

/// Empty if the installation has none.
std::string FindCopier() {
    std::string named = ReadInstallationFile(kCopierLocationFile);
    // A leading dot marks a path relative to the executable: "./tools/copy" is looked up below its
    // folder, not below the current one. Other texts are taken as they stand.
    if (named.starts_with('.'))
        named = GetExecutableFolder() + '/' + named;
    // The configured path has precedence; the copier's usual name beside the executable is tried
    // second.
    for (const std::string& path : {named, GetExecutableFolder() + '/' + kCopierName})
        if (FileExists(path))
            return ResolvePath(path);
    return {};
}

// Exit codes count from 1, the table from 0: code 3 gives "CannotReadProgramPath". Anything
// outside 1 to 8, such as the -1 of a program that gave no exit code, becomes "UnknownError".
const char* CopierErrorName(int exitCode) {
    constexpr const char* kNames[] = {"NoUserDirInHKCU",
                                      "CannotReadHKLM",
                                      "CannotReadProgramPath",
                                      "CannotOpenCreateHKCU",
                                      "CannotCreateTexturePath",
                                      "UserTemplateNotFound",
                                      "CannotReadHKLMUserTemplateVersion",
                                      "CannotWriteHKCUUserTemplateVersion"};
    return Tr(exitCode >= 1 && exitCode <= std::ssize(kNames) ? kNames[exitCode - 1] : "UnknownError");
}

bool RunCopier(const std::string& path) {
    const int exitCode = RunProgram(path, {kCopierName, " "}).value_or(-1);
    // Until a language has been chosen no box appears, and the failure shows only in the returned
    // false.
    if (exitCode != 0 && RunMode::Current().languageChosen)
        TitledMessageBoxF({}, BoxStyle::IconError,
                          Tr("The user template copier returned an error.\n(Error #%i \"%s\".)"), exitCode,
                          CopierErrorName(exitCode));
    return exitCode == 0;
}

std::string MakeUserFolder() {
    const std::string stored = StoredUserFolder();
    const std::string folder = stored.empty() ? GetUserDataFolder() : stored;
    if (!MakePrivateFolders(folder))
        return {};
    // The registry is written only after the folder exists, so a failed attempt does not leave a
    // path recorded. A folder that was already stored is not written again.
    if (stored.empty())
        WinRegistryWriteString("HKCU", GetRegistryBase(), kUserFolderValue, folder);
    return folder;
}

std::string SettingsFileNamed(const std::string& name) {
    std::string folder = GetModelFolder();
    if (folder.empty())
        folder = PrepareUserFolder();
    return folder.empty() ? folder : std::string(JoinPath(folder, name));
}

} // namespace

const char* GetRegistryBase() {
    // Read once, at the first call. The static text also keeps the returned pointer valid for
    // later callers; changes to the file take effect at the next start.
    static const std::string replacement = ReadInstallationFile("regbase.config");
    return replacement.empty() ? kDefaultRegistryBase : replacement.c_str();
}

std::string NormalizeRegistryKey(std::string_view key) {
    constexpr std::string_view kPrefix = "SOFTWARE\\";
    // Ignoring case matters for the default base, which begins with "Software\" and must not get a
    // second prefix. "Foo\Bar" becomes "SOFTWARE\Foo\Bar".
    return std::string(EqualsAsciiNoCase(key.substr(0, kPrefix.size()), kPrefix) ? "" : kPrefix).append(key);
}

std::string GetExecutableFolder() {
    return std::string(GetFolderOfPath(GetExecutablePath()));
}

std::string GetModelFolder() {
    const RunMode& run = RunMode::Current();
    if (!run.modelPath.empty())
        return std::string(GetFolderOfPath(run.modelPath));
    return FileExists(run.settingsPath) ? std::string(GetFolderOfPath(run.settingsPath)) : GetCurrentFolder();
}

std::string FindBesideModel(std::string_view name) {
    if (name.empty() || std::filesystem::path(name).is_absolute())
        return std::string(name);
    const std::string folder = GetModelFolder();
    if (folder.empty())
        return std::string(name);
    std::string beside(JoinPath(folder, name));
    return FileExists(beside) ? beside : std::string(name);
}

std::string GetInstalledProgramPath() {
    // The embedded case reads a fixed key, which regbase.config does not affect.
    return RunMode::Current().embedded
               ? WinRegistryReadString("HKLM", "Software\\Quelder\\Kestrubal\\Scapelor\\ActiveX", "viewer")
               : WinRegistryReadString("HKLM", GetRegistryBase(), "ProgramPath");
}

std::string GetProgramFolder() {
    const std::string folder = GetExecutableFolder();
    // The recorded path is consulted only if the executable's folder is not a directory.
    return IsDirectory(folder) ? folder : GetInstalledProgramPath();
}

std::string PrepareUserFolder() {
    static bool copierHasRun = false;
    if (copierHasRun)
        return StoredUserFolder();
    const std::string copier = FindCopier();
    if (copier.empty())
        return MakeUserFolder();
    // Set before the copier starts, so it runs at most once per process even if it fails; later
    // calls just return what the registry holds. Without a copier the flag stays false, and each
    // call goes through MakeUserFolder.
    copierHasRun = true;
    const std::string before = StoredUserFolder();
    if (!RunCopier(copier))
        return {};
    // A folder recorded before the run is kept; otherwise the copier is expected to have stored
    // one, which is read afresh.
    return before.empty() ? StoredUserFolder() : before;
}

std::string GetDefaultViewerIniPath() {
    return StoredName("DefaultViewerIni", "sc-viewer.ini");
}

std::string GetDefaultModelerIniPath() {
    return StoredName("DefaultModelerIni", "sc-modeler.ini");
}

std::string GetDefaultSoundsIniPath() {
    return StoredName("DefaultSoundsIni", "sc-sounds.ini");
}

std::string GetStylePath() {
    return StoredName("StylePath", "Styles");
}

std::string GetWebTemplatePath() {
    return StoredName("WebTemplatePath", "WebTemplate");
}

std::string FindViewerIniPath() {
    const RunMode& run = RunMode::Current();
    // An open model brings its own settings path, and no folder is searched or prepared for it.
    return run.modelPath.empty() ? SettingsFileNamed(GetDefaultViewerIniPath()) : run.settingsPath;
}

std::string FindModelerIniPath() {
    return SettingsFileNamed(GetDefaultModelerIniPath());
}

std::string ApplicationTitleOf(std::string_view moduleFileName) {
    // Names are compared exactly, including case. A name without an entry here serves as its own
    // title.
    if (moduleFileName == "sc-viewer" || moduleFileName == "sc-viewer.exe")
        return "Scapelor Viewer";
    return std::string(moduleFileName == "bexmoor.dll" ? "Harl Viewer" : moduleFileName);
}

std::string GetApplicationTitle() {
    static const std::string title = ApplicationTitleOf(GetFileName(GetModulePath()));
    return title;
}

bool IsApplication(std::string_view text) {
    // A case-sensitive search for a part of the title: "Viewer" fits both "Scapelor Viewer" and
    // "Harl Viewer". An empty text fits any title.
    return GetApplicationTitle().find(text) != std::string::npos;
}

} // namespace ZanLib
