/*
 * Answers questions about files and opens, reads and closes them through C streams, with each path
 * resolved first. Handles own their stream, and CloseChecked takes one over to report late write
 * errors.
 */
#include "Platform/File.h"

#include "Platform/PathResolver.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace ZanLib {

bool FileExists(std::string_view path) {
    // Asked without opening, which would block on a pipe.
    const std::string resolved = ResolvePath(path);
    struct stat status;
    return stat(resolved.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) && access(resolved.c_str(), R_OK) == 0;
}

int64_t GetFileSize64(std::string_view path) {
    struct stat status;
    return stat(ResolvePath(path).c_str(), &status) == 0 ? status.st_size : -1;
}

int32_t GetFileSize(std::string_view path) {
    // A size of 3 GB becomes 2147483647, while the -1 for a missing file passes through unchanged.
    return static_cast<int32_t>(std::min<int64_t>(GetFileSize64(path), INT32_MAX));
}

std::optional<int64_t> GetFileWriteTime(std::string_view path) {
    struct stat status;
    if (stat(ResolvePath(path).c_str(), &status) != 0)
        return std::nullopt;
    return status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec;
}

FileHandle OpenForReading(std::string_view path) {
    FileHandle file(std::fopen(ResolvePath(path).c_str(), "rbe"));
    struct stat status;
    // On Linux fopen can open a folder for reading, and only the reads fail, so folders are turned
    // away here. errno is set after the reset, because closing may change it.
    if (file && fstat(fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode)) {
        file.reset();
        errno = EISDIR;
    }
    return file;
}

FileHandle OpenForAppending(std::string_view path) {
    return FileHandle(std::fopen(ResolvePath(path).c_str(), "abe"));
}

bool CloseChecked(FileHandle file) {
    if (!file)
        return false;
    // The error flag has to be read before fclose destroys the stream. fclose writes out what is
    // still buffered, so its result counts too; release keeps the handle from closing a second
    // time.
    const bool written = std::ferror(file.get()) == 0;
    return std::fclose(file.release()) == 0 && written;
}

std::optional<std::string> ReadBinaryFile(std::string_view path) {
    const FileHandle file = OpenForReading(path);
    if (!file)
        return std::nullopt;

    // The size is only a hint: pipes and the kernel's files report none.
    std::string bytes;
    if (struct stat status; fstat(fileno(file.get()), &status) == 0)
        bytes.reserve(static_cast<size_t>(status.st_size));
    char block[16384];
    // fread gives 0 both at the end and on an error; ferror below tells them apart, so a partial
    // read is not returned as a whole file.
    while (const size_t count = std::fread(block, 1, sizeof block, file.get()))
        bytes.append(block, count);
    if (std::ferror(file.get()))
        return std::nullopt;
    return bytes;
}

} // namespace ZanLib
