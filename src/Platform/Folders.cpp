/*
 * Finds the temporary, current and per-user folders from the environment, with fixed or
 * system-provided fallbacks, and makes or checks folders closed to others.
 */
#include "Platform/Folders.h"

#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZanLib {
namespace {

std::string FolderInVariable(const char* name) {
    const char* value = std::getenv(name);
    std::string folder = value ? value : "";
    // "/tmp//" becomes "/tmp", while a lone "/" stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string HomeFolder() {
    if (std::string home = FolderInVariable("HOME"); !home.empty())
        return home;
    passwd entry{};
    passwd* found = nullptr;
    // The entry's strings live in this buffer, so the folder is copied into the result before
    // returning.
    char texts[4096];
    getpwuid_r(getuid(), &entry, texts, sizeof texts, &found);
    return found ? found->pw_dir : "";
}

std::string OwnFolderBelow(const char* variable, const char* belowHome) {
    constexpr const char* kOwnFolder = "/sc-viewer";
    // A relative path in the variable is ignored, as is an empty one, and the folder below the
    // home is used.
    if (const std::string base = FolderInVariable(variable); base.starts_with('/'))
        return base + kOwnFolder;
    const std::string home = HomeFolder();
    return home.empty() ? home : home + belowHome + kOwnFolder;
}

} // namespace

std::string GetTemporaryFolder() {
    for (const char* variable : {"TEMP", "TMPDIR"})
        if (std::string folder = FolderInVariable(variable); !folder.empty())
            return folder;
    return "/tmp";
}

std::string GetCurrentFolder() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? path : "";
}

std::string GetUserConfigFolder() {
    return OwnFolderBelow("XDG_CONFIG_HOME", "/.config");
}

std::string GetUserDataFolder() {
    return OwnFolderBelow("XDG_DATA_HOME", "/.local/share");
}

bool MakePrivateFolders(const std::string& path) {
    // For "/a/b" this makes "/a" and then, when no slash is left, the whole path. Results of mkdir
    // are ignored since a folder may already exist; the check at the end decides.
    for (size_t end = 0; end != path.npos;) {
        end = path.find('/', end + 1);
        mkdir(path.substr(0, end).c_str(), S_IRWXU);
    }
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsPrivateFolder(const std::string& path) {
    struct stat status {};
    // lstat looks at a link itself, so a link to a folder fails the test. The mask leaves only the
    // permission bits to compare.
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid() &&
           (status.st_mode & 0777) == S_IRWXU;
}

} // namespace ZanLib
