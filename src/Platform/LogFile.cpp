/*
 * Opens the log first and then examines the open descriptor, not the name, so the file that is
 * checked is also the file that is written.
 */
#include "Platform/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZanLib {

FileHandle OpenPrivateLog(const std::string& path) {
    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    // Without O_NONBLOCK a planted pipe would stop the program here.
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kOwnerOnly);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    // The mode passed to `open` counts only for a new file, so `fchmod` narrows an existing one.
    const bool own = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
                     status.st_nlink == 1 && fchmod(descriptor, kOwnerOnly) == 0;
    FileHandle file(own ? fdopen(descriptor, "a") : nullptr);
    if (!file)
        close(descriptor);
    return file;
}

} // namespace ZanLib
