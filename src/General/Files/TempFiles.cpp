/*
 * Builds names in the temporary folder, creates folders there with access for their owner alone,
 * and deletes an owned folder when its TempFolder ends.
 */
#include "General/Files/TempFiles.h"

#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "Platform/Folders.h"

#include <cerrno>
#include <cstdint>

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZanLib {
namespace {

bool IsOwnRealFolder(const char* path) {
    struct stat status;
    // lstat looks at the entry itself, so a link is refused even if it leads to a folder, and so
    // is a folder that belongs to another user.
    return lstat(path, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid();
}

} // namespace

String MakeUniqueTempName(std::string_view name) {
    uint16_t numbers[3];
    // A signal may interrupt the call, hence the retry. The empty path returned on failure is what
    // MakeUniqueTempFolder checks before it creates anything.
    if (TEMP_FAILURE_RETRY(getrandom(numbers, sizeof numbers, 0)) != sizeof numbers)
        return {};
    String path = JoinPath(GetTemporaryFolder(), name);
    path.AppendFormat(".%04x%04x%04x", numbers[0], numbers[1], numbers[2]);
    return path;
}

bool MakeUniqueTempFolder(String& path, std::string_view name) {
    path = MakeUniqueTempName(name);
    return !path.IsEmpty() && mkdir(path.CStr(), S_IRWXU) == 0;
}

bool MakeTempFolder(std::string_view name, String& path) {
    path = JoinPath(GetTemporaryFolder(), name);
    // A closing "/" would make lstat follow a link.
    const String entry = JoinPath(GetTemporaryFolder(), name.substr(0, name.find_last_not_of('/') + 1));
    return mkdir(entry.CStr(), S_IRWXU) == 0 || (errno == EEXIST && IsOwnRealFolder(entry.CStr()));
}

TempFolder::TempFolder(std::string_view path) : m_path(path) {}

TempFolder::~TempFolder() {
    DeleteFolder(m_path);
}

void TempFolder::Reset(std::string_view path) {
    // Without this, handing over the folder already owned would delete it and then keep its path.
    if (path == std::string_view(m_path))
        return;
    DeleteFolder(m_path);
    m_path = String(path);
}

} // namespace ZanLib
