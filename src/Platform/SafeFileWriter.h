#pragma once

#include "Platform/File.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace ZanLib {

/// In text mode each LF is written as CR LF.
enum class FileMode { Binary, Text };

/// Who may read a saved file.
enum class FileAccess {
    Usual,    ///< As for the file that it replaces, or as the user's umask says for a new one.
    OwnerOnly ///< Mode 0600 from the first byte on.
};

/// Saves a file of any size so that a failure cannot harm the file it replaces. The data goes to a
/// temporary file beside the target, which `Commit` closes, checks and renames. Without a successful
/// `Commit` nothing is left behind.
///
/// A failure is remembered, so callers may write without checking and look only at `Commit`. A symbolic
/// link is followed, a read-only target is refused, and a device or pipe is written directly.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string_view path, FileMode mode = FileMode::Binary,
                            FileAccess access = FileAccess::Usual);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    /// False when the file could not be created, and after `Commit`.
    [[nodiscard]] bool IsOpen() const { return m_file != nullptr; }

    /// The `errno` of the first failure, or 0.
    [[nodiscard]] int Error() const { return m_error; }

    /// Each gives false once anything has failed.
    bool Write(std::string_view data);
    bool Write(const void* data, size_t size);
    [[gnu::format(printf, 2, 3)]] bool Print(const char* format, ...);

    /// The same file as a stream, which can seek. It may be mixed freely with `Write` and `Print`.
    [[nodiscard]] std::ostream& Stream();

    /// The open file, for a library that writes to one; null unless `IsOpen`. Text mode does not apply.
    [[nodiscard]] std::FILE* Handle() const { return m_file.get(); }

    /// Where the data lies until `Commit`, for a library that writes by name. It has the target's extension.
    [[nodiscard]] const std::string& TemporaryPath() const { return m_temporaryPath; }

    /// Puts the new file in the target's place. False when anything has failed; the target is then untouched.
    [[nodiscard]] bool Commit();

private:
    class OutputStream;

    bool Open(FileAccess access);
    bool CreateTemporaryFile(unsigned permissions);
    bool Check(bool succeeded);
    void Discard();

    std::string m_targetPath;
    std::string m_temporaryPath;
    FileMode m_mode;
    FileHandle m_file;
    std::unique_ptr<OutputStream> m_stream;
    bool m_ownsTemporaryFile = false;
    bool m_replacesFile = false;
    int m_error = 0;
};

} // namespace ZanLib
