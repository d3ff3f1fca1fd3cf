#include "General/Files/Files.h"

#include "Platform/PathResolver.h"
#include "Platform/SafeFileWriter.h"

#include <array>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace ZanLib {
namespace {

using Block = std::array<char, 32 * 1024>;

std::optional<struct stat> StatusOf(std::string_view path) {
    struct stat status;
    if (stat(ResolvePath(path).c_str(), &status) != 0)
        return std::nullopt;
    return status;
}

/// Whether writing `target` would replace `source`.
bool WouldOverwrite(std::string_view target, std::string_view source) {
    std::error_code missing;
    return std::filesystem::equivalent(ResolvePathForWriting(target), ResolvePath(source), missing);
}

} // namespace

bool PathExists(std::string_view path) {
    return StatusOf(path).has_value();
}

bool IsDirectory(std::string_view path) {
    const auto status = StatusOf(path);
    return status && S_ISDIR(status->st_mode);
}

bool IsFileWritable(std::string_view path) {
    return OpenForAppending(path) != nullptr;
}

FileIdentity IsSameFile(std::string_view first, std::string_view second) {
    if (!FileExists(first) || !FileExists(second))
        return FileIdentity::CannotOpen;
    const auto one = StatusOf(first);
    const auto other = StatusOf(second);
    if (!one || !other)
        return FileIdentity::NoInformation;
    return one->st_dev == other->st_dev && one->st_ino == other->st_ino ? FileIdentity::Same : FileIdentity::Different;
}

int64_t GetFileAgeSeconds(std::string_view path) {
    const auto status = StatusOf(path);
    return status ? std::time(nullptr) - status->st_mtime : -1;
}

bool MakeFolder(std::string_view path) {
    return mkdir(ResolvePathForWriting(path).c_str(), 0777) == 0;
}

bool DeleteFolder(std::string_view path) {
    // What is deleted is never a namesake in another case, nor the folder behind a link.
    std::string folder = ResolvePathForWriting(path);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    DIR* entries = fdopendir(descriptor);
    if (!entries) {
        close(descriptor);
        return false;
    }
    while (const dirent* entry = readdir(entries))
        unlinkat(descriptor, entry->d_name, 0);
    closedir(entries);
    return rmdir(folder.c_str()) == 0;
}

int CopyFileContents(std::string_view source, std::string_view target, int64_t* bytesCopied) {
    if (bytesCopied)
        *bytesCopied = 0;
    if (WouldOverwrite(target, source))
        return CopyError::kSameFile;

    const FileHandle input = OpenForReading(source);
    if (!input)
        return CopyError::kOpenSource | errno;
    SafeFileWriter output(target);
    if (!output.IsOpen())
        return CopyError::kOpenTarget | output.Error();

    Block block;
    while (const size_t count = std::fread(block.data(), 1, block.size(), input.get())) {
        if (!output.Write(block.data(), count))
            return CopyError::kWrite | output.Error();
        if (bytesCopied)
            *bytesCopied += static_cast<int64_t>(count);
    }
    if (std::ferror(input.get()))
        return CopyError::kRead | errno;
    return output.Commit() ? 0 : CopyError::kWrite | output.Error();
}

bool GzipFile(std::string_view source, std::string_view target) {
    const FileHandle input = OpenForReading(source);
    if (!input)
        return false;
    SafeFileWriter output(target);
    const gzFile packed = output.IsOpen() ? gzopen(output.TemporaryPath().c_str(), "wb9e") : nullptr;
    if (!packed)
        return false;

    Block block;
    bool written = true;
    for (size_t count; written && (count = std::fread(block.data(), 1, block.size(), input.get())) > 0;)
        written = gzfwrite(block.data(), 1, count, packed) == count;
    const bool closed = gzclose(packed) == Z_OK;
    return written && closed && !std::ferror(input.get()) && output.Commit();
}

} // namespace ZanLib
